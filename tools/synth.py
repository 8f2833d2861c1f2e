"""Small synthesis kit for the game's sounds and music (standard library only).

Signals are lists of floats in -1..1 at RATE samples per second."""

import math
import random
import struct
import wave

RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def n_samples(seconds):
    return int(seconds * RATE)


# --- envelopes -----------------------------------------------------------------

def env_adsr(n, a, d, s, r, sustain_end=None):
    """Attack/decay/sustain/release over n samples; times in seconds."""
    a_n, d_n, r_n = max(1, int(a * RATE)), max(1, int(d * RATE)), max(1, int(r * RATE))
    rel_start = n - r_n if sustain_end is None else int(sustain_end * RATE)
    out = [0.0] * n
    for i in range(n):
        if i < a_n:
            v = 0.5 - 0.5 * math.cos(math.pi * i / a_n)          # soft (raised-cosine) attack
        elif i < a_n + d_n:
            v = 1.0 - (1.0 - s) * (i - a_n) / d_n
        else:
            v = s
        if i >= rel_start:
            t = (i - rel_start) / r_n
            v *= max(0.0, 1.0 - t) ** 2
        out[i] = v
    return out


def env_perc(n, attack, decay_time):
    """Soft attack then exponential decay (decay_time: seconds to fall to 1/e)."""
    a_n = max(1, int(attack * RATE))
    k = 1.0 / max(1e-4, decay_time * RATE)
    out = [0.0] * n
    for i in range(n):
        if i < a_n:
            out[i] = 0.5 - 0.5 * math.cos(math.pi * i / a_n)
        else:
            out[i] = math.exp(-(i - a_n) * k)
    # fade the very end so nothing clicks when the buffer stops
    tail = min(n, int(0.005 * RATE))
    for j in range(tail):
        out[n - 1 - j] *= j / tail
    return out


# --- oscillators -------------------------------------------------------------------

def _table(harmonics, size=4096):
    t = [0.0] * size
    for i in range(size):
        ph = TAU * i / size
        t[i] = sum(a * math.sin(h * ph) for h, a in harmonics)
    peak = max(abs(x) for x in t) or 1.0
    return [x / peak for x in t]


TABLES = {
    "sine": _table([(1, 1.0)]),
    "warm": _table([(1, 1.0), (2, 0.35), (3, 0.18), (4, 0.06)]),
    "soft_saw": _table([(h, 1.0 / h) for h in range(1, 12)]),
    "soft_square": _table([(h, 1.0 / h) for h in range(1, 12, 2)]),
    "organ": _table([(1, 1.0), (2, 0.5), (4, 0.25), (8, 0.1)]),
}


def osc(freq, n, shape="sine", phase=0.0, vibrato=0.0, vib_rate=5.0, glide_to=None):
    """Wavetable oscillator; freq may glide linearly to glide_to over n samples."""
    table = TABLES[shape]
    size = len(table)
    out = [0.0] * n
    ph = phase * size
    for i in range(n):
        f = freq if glide_to is None else freq + (glide_to - freq) * i / n
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        out[i] = table[int(ph) % size]
        ph += f * size / RATE
    return out


def fm_bell(freq, n, ratio=3.5, index=2.0, decay=0.6):
    """FM bell/celesta: the modulation index falls with the note."""
    out = [0.0] * n
    k = 1.0 / (decay * RATE)
    for i in range(n):
        t = i / RATE
        e = math.exp(-i * k)
        mod = index * e * math.sin(TAU * freq * ratio * t)
        out[i] = math.sin(TAU * freq * t + mod) * e
    return out


def pluck(freq, n, brightness=0.5, rnd=None):
    """Karplus-Strong plucked string."""
    rnd = rnd or random.Random(1)
    period = max(2, int(RATE / freq))
    buf = [rnd.uniform(-1, 1) for _ in range(period)]
    # pre-soften the excitation
    for _ in range(int((1 - brightness) * 4)):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    idx = 0
    decay = 0.996
    for i in range(n):
        a = buf[idx]
        b = buf[(idx + 1) % period]
        buf[idx] = decay * 0.5 * (a + b)
        out[i] = a
        idx = (idx + 1) % period
    return out


def noise(n, rnd):
    return [rnd.uniform(-1, 1) for _ in range(n)]


# --- filters -------------------------------------------------------------------------

def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out = [0.0] * len(sig)
    y = 0.0
    const = not isinstance(cutoff, list)
    if const:
        a = 1 - math.exp(-TAU * cutoff / RATE)
    for i, x in enumerate(sig):
        if not const:
            a = 1 - math.exp(-TAU * cutoff[i] / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def lowpass_steep(sig, cutoff, poles=3):
    """Cascaded one-pole low-passes: a steeper roll-off for noise sources."""
    for _ in range(poles):
        sig = lowpass(sig, cutoff)
    return sig


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, centre, q=4.0):
    """State-variable band-pass; centre may be a per-sample list for sweeps."""
    out = [0.0] * len(sig)
    low = band = 0.0
    damp = 1.0 / q
    const = not isinstance(centre, list)
    if const:
        f = 2 * math.sin(math.pi * min(centre, RATE / 6) / RATE)
    for i, x in enumerate(sig):
        if not const:
            f = 2 * math.sin(math.pi * min(centre[i], RATE / 6) / RATE)
        high = x - low - damp * band
        band += f * high
        low += f * band
        out[i] = band
    return out


# --- mixing and effects ------------------------------------------------------------------

def mul(sig, env):
    return [a * b for a, b in zip(sig, env)]


def gain(sig, g):
    return [x * g for x in sig]


def mix_into(dst, src, start=0, g=1.0):
    """Add src into dst from sample index start, growing dst as needed."""
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, x in enumerate(src):
        dst[start + i] += x * g
    return dst


def echo(sig, delay, feedback=0.35, wet=0.3, tone=3000.0):
    """Feedback delay with a darkening filter in the loop."""
    d = int(delay * RATE)
    out = list(sig) + [0.0] * int(d * 6)
    buf = [0.0] * d
    a = 1 - math.exp(-TAU * tone / RATE)
    y = 0.0
    idx = 0
    for i in range(len(out)):
        delayed = buf[idx]
        y += a * (delayed - y)
        x = sig[i] if i < len(sig) else 0.0
        buf[idx] = x + y * feedback
        out[i] = x + y * wet
        idx = (idx + 1) % d
    return out


def reverb(sig, wet=0.25, room=0.82, damp=0.35, tail=2.0):
    """Schroeder-style reverb: parallel damped combs, then two all-passes."""
    n = len(sig) + int(tail * RATE)
    src = list(sig) + [0.0] * (n - len(sig))
    scale = RATE / 44100.0
    combs = [int(x * scale) for x in (1557, 1617, 1491, 1422, 1277, 1356)]
    acc = [0.0] * n
    for d in combs:
        buf = [0.0] * d
        idx = 0
        store = 0.0
        for i in range(n):
            y = buf[idx]
            store = y * (1 - damp) + store * damp
            buf[idx] = src[i] + store * room
            acc[i] += y
            idx = (idx + 1) % d
    for d in (int(556 * scale), int(225 * scale)):
        buf = [0.0] * d
        idx = 0
        for i in range(n):
            b = buf[idx]
            x = acc[i]
            y = -x + b
            buf[idx] = x + b * 0.5
            acc[i] = y
            idx = (idx + 1) % d
    g = wet / len(combs)
    return [src[i] + acc[i] * g for i in range(n)]


def fade_edges(sig, fade_in=0.003, fade_out=0.01):
    n = len(sig)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        sig[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        sig[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return sig


def trim_silence(sig, threshold=1e-4):
    end = len(sig)
    while end > 1 and abs(sig[end - 1]) < threshold:
        end -= 1
    return sig[:end]


def normalize(sig, peak_db=-1.0):
    peak = max(abs(x) for x in sig) or 1.0
    target = 10 ** (peak_db / 20.0)
    return [x * target / peak for x in sig]


def soft_clip(sig):
    return [math.tanh(x) for x in sig]


def write_wav(path, sig, rate=RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for x in sig:
            v = int(round(max(-1.0, min(1.0, x)) * 32767))
            frames += struct.pack("<h", v)
        w.writeframes(bytes(frames))


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)

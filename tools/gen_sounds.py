#!/usr/bin/env python3
"""Writes the game's sound effects to assets/sounds/*.wav (16-bit PCM mono,
44100 Hz), standard library only and deterministic (fixed random seed).

    python3 tools/gen_sounds.py [NAME...]
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from synth import (RATE, TAU, n_samples, env_adsr, env_perc, osc, fm_bell, pluck, noise, lowpass, lowpass_steep,  # noqa: E402
                   highpass, bandpass, mul, gain, mix_into, echo, reverb, fade_edges, trim_silence,
                   normalize, write_wav, midi)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def tone(freq, seconds, shape="sine", attack=0.004, decay=0.1, g=1.0, glide_to=None):
    n = n_samples(seconds)
    return gain(mul(osc(freq, n, shape, glide_to=glide_to), env_perc(n, attack, decay)), g)


def wood_knock(rnd, seconds=0.06, pitch=1800.0, decay=0.012):
    """A short woody knock: a resonant noise burst plus a damped sine."""
    n = n_samples(seconds)
    burst = mul(noise(n, rnd), env_perc(n, 0.0005, decay * 0.6))
    body = bandpass(burst, pitch, q=6.0)
    ring = mul(osc(pitch * 0.5, n), env_perc(n, 0.0008, decay))
    return [b * 1.6 + r * 0.5 for b, r in zip(body, ring)]


def metal_click(rnd, seconds=0.08, pitch=3200.0, decay=0.02):
    n = n_samples(seconds)
    out = [0.0] * n
    for ratio, amp in ((1.0, 1.0), (2.76, 0.5), (5.4, 0.25)):
        mix_into(out, mul(osc(pitch * ratio, n), env_perc(n, 0.0003, decay / ratio ** 0.5)), 0, amp)
    burst = highpass(mul(noise(n, rnd), env_perc(n, 0.0002, 0.004)), 2500)
    mix_into(out, burst, 0, 0.6)
    return out


def sweep(a, b, n, curve=1.0):
    return [a + (b - a) * (i / n) ** curve for i in range(n)]


# --- the sounds ------------------------------------------------------------------------

def click(rnd):
    out = wood_knock(rnd, 0.06, 2200, 0.01)
    return normalize(out, -4)


def tick(rnd):
    out = wood_knock(rnd, 0.07, 3000, 0.006)
    mix_into(out, metal_click(rnd, 0.05, 4200, 0.006), 0, 0.35)
    return normalize(out, -6)


def button(rnd):
    n = n_samples(0.16)
    pop = mul(osc(880, n, "warm", glide_to=560), env_perc(n, 0.002, 0.04))
    mix_into(pop, wood_knock(rnd, 0.04, 1500, 0.006), 0, 0.4)
    mix_into(pop, tone(1320, 0.12, "sine", 0.002, 0.03, 0.25), 0)
    return normalize(pop, -3)


def switch(rnd):
    out = metal_click(rnd, 0.06, 2600, 0.012)
    mix_into(out, wood_knock(rnd, 0.06, 1200, 0.01), n_samples(0.035), 0.9)
    return normalize(out, -4)


def pickup(rnd):
    out = []
    for k, note in enumerate((76, 83, 88)):                # E5, B5, E6
        b = fm_bell(midi(note), n_samples(0.45), ratio=2.0, index=1.2, decay=0.18)
        mix_into(out, b, n_samples(0.055 * k), 0.7 - k * 0.12)
    out = reverb(out, wet=0.25, tail=0.4)
    return normalize(fade_edges(trim_silence(out)), -3)


def drop(rnd):
    n = n_samples(0.32)
    thud = mul(osc(220, n, "warm", glide_to=90), env_perc(n, 0.002, 0.07))
    mix_into(thud, lowpass_steep(mul(noise(n, rnd), env_perc(n, 0.001, 0.03)), 700, 2), 0, 0.8)
    mix_into(thud, tone(midi(64), 0.3, "sine", 0.003, 0.08, 0.15, glide_to=midi(57)), 0)
    return normalize(fade_edges(thud), -3)


def insert(rnd):
    n = n_samples(0.28)
    slide = bandpass(noise(n, rnd), sweep(900, 2600, n), q=3.0)
    slide = mul(slide, env_adsr(n, 0.12, 0.05, 0.8, 0.05))
    out = gain(slide, 0.5)
    mix_into(out, metal_click(rnd, 0.12, 2400, 0.03), n_samples(0.25), 1.0)
    mix_into(out, wood_knock(rnd, 0.1, 700, 0.02), n_samples(0.25), 0.8)
    return normalize(fade_edges(out), -3)


def unlock(rnd):
    out = []
    mix_into(out, metal_click(rnd, 0.08, 2000, 0.02), 0, 0.8)           # key turns
    mix_into(out, metal_click(rnd, 0.08, 2600, 0.02), n_samples(0.13), 0.7)
    mix_into(out, metal_click(rnd, 0.15, 1500, 0.05), n_samples(0.27), 1.0)   # bolt slides back
    mix_into(out, wood_knock(rnd, 0.12, 500, 0.03), n_samples(0.27), 0.9)
    for k, note in enumerate((79, 84)):                                 # a small chime: G5 C6
        mix_into(out, fm_bell(midi(note), n_samples(0.5), ratio=3.0, index=0.8, decay=0.22),
                 n_samples(0.36 + 0.08 * k), 0.45)
    out = reverb(out, wet=0.2, tail=0.3)
    return normalize(fade_edges(trim_silence(out)), -3)


def wrong(rnd):
    out = []
    for k, (f, f2) in enumerate(((233.1, 220.0), (207.7, 196.0))):      # two falling, soft buzzy notes
        n = n_samples(0.2)
        v = osc(f, n, "soft_square", glide_to=f2, vibrato=0.006, vib_rate=9)
        v = lowpass(v, 1400)
        v = mul(v, env_adsr(n, 0.01, 0.05, 0.7, 0.08))
        mix_into(out, v, n_samples(0.17 * k), 0.8)
        mix_into(out, gain(mul(osc(f * 1.06, n, "sine"), env_adsr(n, 0.01, 0.05, 0.6, 0.08)), 0.3),
                 n_samples(0.17 * k))
    return normalize(fade_edges(out), -9)      # dense tone: kept quieter to match the others


def swap(rnd):
    n = n_samples(0.95)
    centre = [400 + 3600 * math.sin(math.pi * (i / n)) ** 2 for i in range(n)]
    w = lowpass_steep(bandpass(noise(n, rnd), centre, q=2.2), 7000, 2)
    w = mul(w, env_adsr(n, 0.35, 0.2, 0.7, 0.4))
    low = mul(osc(110, n, "sine", glide_to=70), env_adsr(n, 0.3, 0.2, 0.5, 0.4))
    mix_into(w, low, 0, 0.25)
    w = reverb(w, wet=0.2, tail=0.4)
    return normalize(fade_edges(trim_silence(w), 0.01, 0.05), -3)


def door_open(rnd):
    out = []
    # hinge creak: a slowly wavering, stick-slip tone
    n = n_samples(0.8)
    ph = 0.0
    creak = [0.0] * n
    f = 320.0
    for i in range(n):
        t = i / n
        f = 300 + 180 * t + 40 * math.sin(TAU * 3.3 * i / RATE) + rnd.uniform(-25, 25)
        ph += f / RATE
        # stick-slip: narrow pulses rich in harmonics
        creak[i] = (1.0 if (ph % 1.0) < 0.12 else 0.0) - 0.12
    creak = bandpass(creak, 1200, q=3.0)
    creak = lowpass_steep(creak, 2400, 3)
    creak = mul(creak, env_adsr(n, 0.08, 0.1, 0.8, 0.2))
    creak = mul(creak, [0.6 + 0.4 * math.sin(TAU * 5.0 * i / RATE) ** 2 for i in range(n)])
    mix_into(out, creak, 0, 1.0)
    # the latch, then the door swinging to a stop with a soft thump
    mix_into(out, metal_click(rnd, 0.1, 1800, 0.03), 0, 0.7)
    m = n_samples(0.4)
    thump = mul(osc(120, m, "warm", glide_to=70), env_perc(m, 0.004, 0.09))
    mix_into(thump, lowpass_steep(mul(noise(m, rnd), env_perc(m, 0.002, 0.04)), 500, 2), 0, 0.8)
    mix_into(out, thump, n_samples(0.78), 1.0)
    out = reverb(out, wet=0.3, tail=0.5, room=0.78)
    return normalize(fade_edges(trim_silence(out), 0.003, 0.05), -3)


def drawer(rnd):
    n = n_samples(0.42)
    fr = lowpass_steep(noise(n, rnd), 700, 3)
    rough = [0.55 + 0.45 * abs(math.sin(TAU * 23 * i / RATE + 2 * math.sin(TAU * 3 * i / RATE))) for i in range(n)]
    fr = mul(mul(fr, rough), env_adsr(n, 0.05, 0.1, 0.8, 0.08))
    out = gain(fr, 1.2)
    mix_into(out, wood_knock(rnd, 0.15, 450, 0.035), n_samples(0.4), 1.0)
    mix_into(out, wood_knock(rnd, 0.08, 1100, 0.012), n_samples(0.41), 0.5)
    out = reverb(out, wet=0.15, tail=0.25)
    return normalize(fade_edges(trim_silence(out)), -3)


def combine(rnd):
    out = []
    notes = (72, 76, 79, 83, 86, 91)                    # Cmaj9 rising
    for k, note in enumerate(notes):
        mix_into(out, fm_bell(midi(note), n_samples(0.6), ratio=3.01, index=1.0, decay=0.25),
                 n_samples(0.05 * k), 0.55)
    m = n_samples(0.7)
    shimmer = highpass(noise(m, rnd), 6000)
    shimmer = mul(shimmer, env_adsr(m, 0.1, 0.2, 0.4, 0.3))
    mix_into(out, shimmer, 0, 0.12)
    out = echo(out, 0.11, 0.3, 0.25)
    out = reverb(out, wet=0.3, tail=0.4)
    return normalize(fade_edges(trim_silence(out), 0.003, 0.05), -3)


def success(rnd):
    out = []
    seq = ((0.0, 67), (0.12, 72), (0.24, 76), (0.36, 79), (0.5, 84))     # G4 C5 E5 G5 C6
    for t, note in seq:
        mix_into(out, fm_bell(midi(note), n_samples(0.9), ratio=2.0, index=1.4, decay=0.35), n_samples(t), 0.5)
        mix_into(out, tone(midi(note), 0.6, "warm", 0.01, 0.25, 0.25), n_samples(t))
    # a soft held chord under the last note
    n = n_samples(0.9)
    for note in (60, 64, 67, 72):
        pad = mul(osc(midi(note), n, "warm", vibrato=0.003), env_adsr(n, 0.08, 0.2, 0.6, 0.45))
        mix_into(out, lowpass(pad, 2500), n_samples(0.5), 0.16)
    out = reverb(out, wet=0.35, tail=0.6)
    out = trim_silence(out)[:n_samples(1.5)]
    return normalize(fade_edges(out, 0.003, 0.12), -2)


def scream(rnd):
    """A scare sting: a sudden dissonant stab that slides up, then a sinking tail."""
    n = n_samples(1.25)
    out = [0.0] * n
    for k, base in enumerate((311.1, 329.6, 466.2, 493.9, 698.5)):      # a tight cluster
        det = 1 + 0.004 * (k - 2)
        v = osc(base * det, n, "soft_saw", vibrato=0.02, vib_rate=6.5 + k * 0.7, glide_to=base * det * 1.12)
        v = mul(v, env_adsr(n, 0.006, 0.25, 0.45, 0.6))
        mix_into(out, v, 0, 0.3)
    cutoff = [5200 - 3800 * (i / n) ** 0.6 for i in range(n)]
    out = lowpass(out, cutoff)
    hit = mul(lowpass_steep(noise(n, rnd), 2500, 2), env_perc(n, 0.002, 0.08))
    mix_into(out, hit, 0, 0.7)
    boom = mul(osc(70, n, "sine", glide_to=40), env_perc(n, 0.003, 0.35))
    mix_into(out, boom, 0, 0.8)
    out = reverb(out, wet=0.4, tail=0.3, room=0.8)[:n_samples(1.45)]
    return normalize(fade_edges(out, 0.002, 0.2), -2)


def bell(rnd):
    """A ship's bell struck once: a bright strike over a long inharmonic ring."""
    n = n_samples(1.4)
    out = [0.0] * n
    mix_into(out, fm_bell(midi(76), n, ratio=2.76, index=1.1, decay=0.6), 0, 0.7)
    mix_into(out, fm_bell(midi(64), n, ratio=1.41, index=0.6, decay=0.8), 0, 0.35)
    mix_into(out, metal_click(rnd, 0.05, 3600, 0.01), 0, 0.4)
    out = reverb(out, wet=0.25, tail=0.4)
    return normalize(fade_edges(out, 0.002, 0.2), -3)


MAX_SECONDS = 1.5


def finish(sig):
    """Drop the inaudible reverb tail (below -54 dB) and keep every sound within
    MAX_SECONDS, fading out what has to be cut."""
    sig = trim_silence(sig, 0.002)
    limit = n_samples(MAX_SECONDS)
    if len(sig) > limit:
        sig = fade_edges(sig[:limit], 0.0, 0.15)
    sig = fade_edges(sig, 0.0, 0.01)
    return sig + [0.0] * max(0, n_samples(0.06) - len(sig))


SOUNDS = {
    "click": click, "button": button, "pickup": pickup, "drop": drop, "insert": insert,
    "unlock": unlock, "wrong": wrong, "swap": swap, "door_open": door_open, "switch": switch,
    "drawer": drawer, "combine": combine, "scream": scream, "success": success, "tick": tick,
}
# Sounds added later draw their seeds after the first set's, so adding one changes no other.
LATER_SOUNDS = {"bell": bell}


def main():
    every = dict(SOUNDS, **LATER_SOUNDS)
    names = sys.argv[1:] or list(every)
    os.makedirs(OUT, exist_ok=True)
    for name in names:
        if name in SOUNDS:
            seed = 1000 + sorted(SOUNDS).index(name)
        else:
            seed = 1000 + len(SOUNDS) + list(LATER_SOUNDS).index(name)
        rnd = random.Random(seed)
        sig = finish(every[name](rnd))
        path = os.path.normpath(os.path.join(OUT, name + ".wav"))
        write_wav(path, sig)
        print("%-10s %.2f s" % (name, len(sig) / RATE))


if __name__ == "__main__":
    main()

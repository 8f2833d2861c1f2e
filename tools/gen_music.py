#!/usr/bin/env python3
"""Writes the game's music themes to assets/music/ (standard library only;
deterministic). Each theme is synthesised to WAV, then converted to Ogg Vorbis
with sox when sox is installed (the WAV is then deleted), else kept as WAV.

    python3 tools/gen_music.py [THEME...]

Each theme: soft pad, a gentle plucked or music-box arpeggio, soft bass, a
sparse melody, feedback echo and reverb. A theme is exactly its bars long and
loops without a gap: what rings on past the last bar (echoes, reverb, long
notes) is folded back over its opening, so its end flows into its start. The
player fades between themes.

Without sox, the WAV is encoded by tools/wav2ogg.c (libvorbisenc), built on
the fly with cc when it is not built yet."""

import math
import os
import random
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from synth import (RATE, n_samples, env_adsr, env_perc, osc, fm_bell, pluck, lowpass, highpass, mul, gain,  # noqa: E402
                   mix_into, echo, reverb, normalize, write_wav, midi, soft_clip)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "music")


class Song:
    def __init__(self, bpm, beats_per_bar):
        self.beat = 60.0 / bpm
        self.bar = self.beat * beats_per_bar
        self.tracks = {}

    def at(self, bar, beat=0.0):
        return bar * self.bar + beat * self.beat

    def add(self, track, start_seconds, sig, g=1.0):
        buf = self.tracks.setdefault(track, [])
        mix_into(buf, sig, n_samples(start_seconds), g)


# --- voices -------------------------------------------------------------------------

def pad_chord(notes, seconds, cutoff=1800.0, shape="warm"):
    n = n_samples(seconds)
    out = [0.0] * n
    for k, note in enumerate(notes):
        f = midi(note)
        for det, ph in ((0.997, 0.1 * k), (1.003, 0.37 + 0.1 * k)):
            mix_into(out, osc(f * det, n, shape, phase=ph % 1.0, vibrato=0.002, vib_rate=0.3 + 0.07 * k), 0,
                     1.0 / len(notes))
    env = env_adsr(n, min(1.6, seconds * 0.3), 0.5, 0.85, min(2.0, seconds * 0.35))
    return mul(lowpass(lowpass(out, cutoff), cutoff * 1.5), env)


def bass_note(note, seconds):
    n = n_samples(seconds)
    v = osc(midi(note), n, "warm")
    v = lowpass(v, 500)
    return mul(v, env_adsr(n, 0.03, 0.4, 0.6, min(0.5, seconds * 0.4)))


def pluck_note(note, seconds, rnd, brightness=0.45):
    n = n_samples(seconds)
    v = pluck(midi(note), n, brightness, rnd)
    v = lowpass(v, 3200)
    return mul(v, env_adsr(n, 0.004, 0.1, 0.9, 0.2))


def box_note(note, seconds):
    """Music-box tine."""
    return fm_bell(midi(note), n_samples(seconds), ratio=4.0, index=0.9, decay=0.45)


def bell_note(note, seconds):
    return fm_bell(midi(note), n_samples(seconds), ratio=2.0, index=1.1, decay=0.9)


def flute_note(note, seconds):
    n = n_samples(seconds)
    v = osc(midi(note), n, "sine", vibrato=0.004, vib_rate=4.8)
    v2 = osc(midi(note) * 2, n, "sine", vibrato=0.004, vib_rate=4.8)
    v = [a + 0.18 * b for a, b in zip(v, v2)]
    return mul(v, env_adsr(n, 0.12, 0.2, 0.8, min(0.5, seconds * 0.4)))


# --- themes ----------------------------------------------------------------------------

def quiet_study():
    """D dorian, 76 BPM, 4/4: plucked arpeggio over a warm pad."""
    song = Song(76, 4)
    rnd = random.Random(76)
    # (bass root, pad voicing) per two bars
    prog = [
        (50, (53, 57, 60, 64)),   # Dm9
        (43, (55, 59, 62, 64)),   # G6
        (48, (55, 59, 60, 64)),   # Cmaj7
        (45, (55, 60, 64, 67)),   # Am7
        (50, (53, 57, 60, 64)),   # Dm9
        (43, (55, 59, 62, 64)),   # G6
        (41, (53, 57, 60, 64)),   # Fmaj7
        (40, (55, 59, 62, 64)),   # Em7
    ]
    pattern = (0, 1, 2, 3, 4, 3, 2, 1)
    for i, (root, pad) in enumerate(prog):
        bar = i * 2
        song.add("pad", song.at(bar), pad_chord(pad, song.bar * 2 + 1.5), 0.9)
        song.add("bass", song.at(bar), bass_note(root, song.beat * 3.5), 0.8)
        song.add("bass", song.at(bar, 4), bass_note(root + 7, song.beat * 1.8), 0.45)
        song.add("bass", song.at(bar, 6), bass_note(root, song.beat * 1.8), 0.55)
        tones = [p + 12 for p in pad] + [pad[0] + 24]
        for b in range(2):
            for k, idx in enumerate(pattern):
                if i == len(prog) - 1 and b == 1 and k >= 4:
                    break                      # let the last bar breathe before the loop
                t = song.at(bar + b, k * 0.5)
                song.add("arp", t, pluck_note(tones[idx], 1.6, rnd), 0.55 if k % 2 == 0 else 0.4)
    melody = [  # (bar, beat, note, beats)
        (4, 0, 74, 1.5), (4, 1.5, 76, 0.5), (4, 2, 77, 2), (5, 0, 79, 1.5), (5, 2, 76, 2),
        (6, 0, 74, 1), (6, 1, 72, 1), (6, 2, 71, 2), (7, 0, 69, 3),
        (12, 0, 81, 1.5), (12, 1.5, 79, 0.5), (12, 2, 77, 2), (13, 0, 76, 3), (14, 0, 72, 1),
        (14, 1, 74, 1), (14, 2, 76, 2), (15, 0, 74, 3.5),
    ]
    for bar, beat, note, beats in melody:
        song.add("melody", song.at(bar, beat), bell_note(note, song.beat * beats + 1.2), 0.5)
    return song, 16


def greenhouse_waltz():
    """A minor, 66 BPM, 3/4: music-box arpeggio, flute-like melody, soft pad."""
    song = Song(66, 3)
    prog = [
        (45, (55, 59, 60, 64)),   # Am9 (G B C E over A)
        (41, (57, 60, 64, 65)),   # Fmaj7
        (48, (55, 59, 64, 67)),   # Cmaj7
        (43, (55, 59, 62, 64)),   # G6
        (45, (55, 59, 60, 64)),   # Am9
        (41, (57, 60, 64, 65)),   # Fmaj7
        (38, (53, 57, 60, 64)),   # Dm9
        (40, (56, 59, 62, 64)),   # E7
    ]
    pattern = (0, 2, 3, 1, 3, 2)
    for i, (root, pad) in enumerate(prog):
        bar = i * 2
        song.add("pad", song.at(bar), pad_chord(pad, song.bar * 2 + 1.5, cutoff=1500, shape="organ"), 0.8)
        for b in range(2):
            song.add("bass", song.at(bar + b), bass_note(root, song.beat * 2.5), 0.85 if b == 0 else 0.6)
            tones = [p + 12 for p in pad]
            for k, idx in enumerate(pattern):
                if i == len(prog) - 1 and b == 1 and k >= 3:
                    break
                song.add("arp", song.at(bar + b, k * 0.5), box_note(tones[idx] + (12 if k == 2 else 0), 1.2),
                         0.32 if k else 0.42)
    melody = [
        (2, 0, 76, 2), (2, 2, 74, 1), (3, 0, 72, 3), (4, 0, 71, 1), (4, 1, 72, 1), (4, 2, 74, 1),
        (5, 0, 76, 3), (6, 0, 77, 2), (6, 2, 76, 1), (7, 0, 74, 3),
        (10, 0, 81, 2), (10, 2, 79, 1), (11, 0, 77, 3), (12, 0, 76, 1), (12, 1, 74, 1), (12, 2, 72, 1),
        (13, 0, 74, 3), (14, 0, 71, 2), (14, 2, 72, 1), (15, 0, 69, 3),
    ]
    for bar, beat, note, beats in melody:
        song.add("melody", song.at(bar, beat), flute_note(note, song.beat * beats), 0.32)
    return song, 16


def clockwork_nocturne():
    """E dorian, 84 BPM, 4/4: a ticking pulse, plucked bass line and bells."""
    song = Song(84, 4)
    rnd = random.Random(84)
    prog = [
        (40, (55, 59, 62, 66)),   # Em9
        (45, (57, 61, 64, 66)),   # A6 (dorian IV)
        (48, (55, 59, 64, 67)),   # Cmaj7
        (47, (54, 59, 62, 66)),   # Bm7
        (40, (55, 59, 62, 66)),   # Em9
        (45, (57, 61, 64, 66)),   # A6
        (43, (54, 59, 62, 67)),   # Gmaj7
        (42, (57, 61, 64, 66)),   # F#m7 / A
    ]
    for i, (root, pad) in enumerate(prog):
        bar = i * 2
        song.add("pad", song.at(bar), pad_chord(pad, song.bar * 2 + 1.5, cutoff=1400), 0.85)
        for b in range(2):
            for k, (beat, note) in enumerate(((0, root), (1.5, root + 12), (2.5, root + 7), (3, root + 10))):
                song.add("bass", song.at(bar + b, beat), pluck_note(note, 1.2, rnd, brightness=0.3), 0.7)
            for beat in range(4):
                if i == len(prog) - 1 and b == 1 and beat >= 2:
                    break
                n = n_samples(0.05)
                tick = mul(osc(2800 if beat % 2 else 2100, n, "sine"), env_perc(n, 0.0005, 0.008))
                song.add("tick", song.at(bar + b, beat), tick, 0.18)
        tones = [p + 12 for p in pad]
        for k, beat in enumerate((0, 0.75, 1.5, 2.5)):
            song.add("arp", song.at(bar + 1, beat), bell_note(tones[(i + k) % 4], 1.4), 0.25)
    melody = [
        (4, 0, 71, 2), (4, 2, 74, 1), (4, 3, 76, 1), (5, 0, 78, 3), (6, 0, 76, 1), (6, 1, 74, 1),
        (6, 2, 71, 2), (7, 0, 69, 2), (7, 2, 71, 2),
        (12, 0, 79, 2), (12, 2, 78, 2), (13, 0, 76, 3), (14, 0, 74, 1), (14, 1, 73, 1), (14, 2, 71, 2),
        (15, 0, 71, 3.5),
    ]
    for bar, beat, note, beats in melody:
        song.add("melody", song.at(bar, beat), flute_note(note, song.beat * beats), 0.3)
    return song, 16


THEMES = {"quiet_study": quiet_study, "greenhouse_waltz": greenhouse_waltz,
          "clockwork_nocturne": clockwork_nocturne}

LEVELS = {"pad": 0.55, "bass": 0.6, "arp": 0.5, "melody": 0.55, "tick": 0.5}


TAIL = 5.0  # seconds that ring on past the last bar, folded over the opening


def fold(sig, length):
    """The signal as a loop of `length` samples: everything past the end lands on the start."""
    out = [0.0] * length
    for i, x in enumerate(sig):
        out[i % length] += x
    return out


def render(song, bars):
    loop = n_samples(song.at(bars))
    length = loop + n_samples(TAIL)
    mixbuf = [0.0] * length
    for name, buf in song.tracks.items():
        if name == "arp":
            buf = echo(buf, song.beat * 0.75, feedback=0.35, wet=0.3, tone=2500)
        mix_into(mixbuf, buf[:length], 0, LEVELS[name])
    # The reverb rings through the tail too, then the tail is folded over the opening, where the
    # loop's second time round would hear it.
    out = reverb(mixbuf, wet=0.35, room=0.84, damp=0.4, tail=0.0)[:length]
    out = highpass(out, 25.0)            # plucked strings leave a little DC behind
    out = fold(out, loop)
    out = soft_clip(gain(normalize(out, 0.0), 0.85))
    return normalize(out, -2.0)


def vorbis_encoder():
    """The path of the bundled encoder, built into /tmp when needed (None without a compiler)."""
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wav2ogg.c")
    exe = os.path.join("/tmp", "vaultry-wav2ogg")
    if os.path.exists(exe) and os.path.getmtime(exe) >= os.path.getmtime(src):
        return exe
    cc = shutil.which("cc") or shutil.which("gcc")
    if not cc:
        return None
    r = subprocess.run([cc, "-O2", "-o", exe, src, "-lvorbisenc", "-lvorbis", "-logg", "-lm"])
    return exe if r.returncode == 0 else None


def main():
    names = sys.argv[1:] or list(THEMES)
    os.makedirs(OUT, exist_ok=True)
    sox = shutil.which("sox")
    encoder = None if sox else vorbis_encoder()
    for name in names:
        song, bars = THEMES[name]()
        sig = render(song, bars)
        wav = os.path.normpath(os.path.join(OUT, name + ".wav"))
        write_wav(wav, sig)
        ogg = wav[:-4] + ".ogg"
        if sox:
            subprocess.run([sox, wav, "-C", "4", ogg], check=True)
        elif encoder:
            subprocess.run([encoder, wav, ogg, "0.4"], check=True)
        else:
            print("%-20s %.1f s -> %s (no encoder: kept as WAV)" % (name, len(sig) / RATE, os.path.basename(wav)))
            continue
        os.remove(wav)
        print("%-20s %.1f s -> %s" % (name, len(sig) / RATE, os.path.basename(ogg)))


if __name__ == "__main__":
    main()

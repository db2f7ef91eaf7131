"""Music from scores (tools/music/<name>.json -> assets/music/<name>.wav, stereo).

A score gives a tempo, one chord per bar (or several, split evenly) and tracks. A track plays an instrument in one
of four styles: held chords, arpeggios over the chord, a bass line on the chord root, or written notes (melodies
and drum patterns). Loops fold their reverb tail back onto their start so they repeat without a seam.
"""
import math
import random
import re
import zlib

from . import dsp, wavio

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
    "dim": (0, 3, 6), "dim7": (0, 3, 6, 9), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "6": (0, 4, 7, 9),
    "m6": (0, 3, 7, 9), "add9": (0, 4, 7, 14), "9": (0, 4, 7, 10, 14), "maj9": (0, 4, 7, 11, 14),
    "m9": (0, 3, 7, 10, 14), "aug": (0, 4, 8), "m7b5": (0, 3, 6, 10), "madd9": (0, 3, 7, 14),
}


class MusicError(Exception):
    pass


def midi_freq(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def parse_note(text):
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", text)
    if not m:
        raise MusicError(f"bad note {text!r}")
    return 12 * (int(m.group(3)) + 1) + NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]


def parse_chord(text):
    m = re.fullmatch(r"([A-G])([#b]?)([a-z0-9#]*)(?:/([A-G][#b]?))?", text)
    if not m or m.group(3) not in QUALITIES:
        raise MusicError(f"bad chord {text!r}")
    root = (NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]) % 12
    bass = root
    if m.group(4):
        bass = (NOTE_NAMES[m.group(4)[0]] + {"#": 1, "b": -1, "": 0}[m.group(4)[1:]]) % 12
    return root, QUALITIES[m.group(3)], bass


def in_window(pc, low):
    """The MIDI note of pitch class pc in [low, low + 12)."""
    return low + (pc - low) % 12


# --- instruments ----------------------------------------------------------------------------------------------

PARTIALS = {
    # ratio, amplitude, seconds to fall 60 dB (scaled by pitch below)
    "celesta": ((1, 1.0, 1.8), (2, 0.3, 0.7), (3, 0.06, 0.35), (4, 0.12, 0.25)),
    "glock": ((1, 1.0, 2.4), (2.76, 0.35, 0.8), (5.4, 0.18, 0.35), (8.93, 0.08, 0.2)),
    "bell": ((0.5, 0.25, 3.2), (1, 1.0, 2.6), (1.19, 0.45, 2.0), (1.5, 0.25, 1.6), (2.0, 0.4, 1.3),
             (2.74, 0.22, 0.8), (3.0, 0.16, 0.6), (4.07, 0.12, 0.4)),
    "musicbox": ((1, 1.0, 1.3), (3.0, 0.2, 0.3), (5.98, 0.08, 0.15)),
    "epiano": ((1, 1.0, 2.8), (2, 0.45, 1.3), (3, 0.16, 0.8), (4, 0.08, 0.5), (7.1, 0.1, 0.08)),
    "upright": ((1, 1.0, 1.4), (2, 0.5, 0.7), (3, 0.18, 0.35), (4, 0.06, 0.2)),
    "marimba": ((1, 1.0, 0.9), (3.93, 0.25, 0.15), (9.2, 0.05, 0.05)),
}

SUSTAINED = {
    # harmonics, attack s, release s, detune cents, vibrato (rate Hz, depth semitones)
    "pad": ([1.0, 0.5, 0.3, 0.18, 0.1, 0.06, 0.03], 0.35, 0.9, (-7, 0, 7), (0.3, 0.04)),
    "strings": ([1.0 / n ** 1.15 for n in range(1, 14)], 0.12, 0.45, (-5, 5), (5.2, 0.09)),
    "flute": ([1.0, 0.25, 0.08, 0.03], 0.05, 0.18, (0,), (5.0, 0.12)),
    "organ": ([1.0, 0.6, 0.0, 0.35, 0.0, 0.15, 0.0, 0.1], 0.02, 0.12, (-3, 3), (6.0, 0.02)),
    "brass": ([1.0 / n ** 0.9 for n in range(1, 12)], 0.03, 0.12, (-4, 4), (5.5, 0.05)),
    "synthbass": ([1.0 / n for n in range(1, 16)], 0.005, 0.05, (-6, 6), (0.0, 0.0)),
}


def tuned(partials, freq, dur, vel, rate):
    count = dsp.frames(dur, rate)
    out = [0.0] * count
    height = (freq / 440.0) ** 0.35
    for ratio, amp, decay in partials:
        dsp.mix_into(out, dsp.decaying_partial(freq * ratio, decay / height, amp * vel, count, rate, pad=False), 0)
    return out


def instrument(name, freq, dur, vel, rng, rate=dsp.RATE):
    """One note, including its ring-out."""
    if name in PARTIALS:
        ring = {"upright": 0.35, "epiano": 0.6, "marimba": 0.4}.get(name, 1.6)
        count_dur = dur + ring
        x = tuned(PARTIALS[name], freq, count_dur, vel, rate)
        strike = dsp.frames(0.003 if name != "upright" else 0.012, rate)
        for i in range(min(strike, len(x))):
            x[i] *= i / strike
        if name in ("upright", "epiano", "marimba"):
            # The key or string is let go at the end of the note.
            start, fall = dsp.frames(dur, rate), dsp.frames(ring, rate)
            for i in range(start, len(x)):
                x[i] *= max(0.0, 1.0 - (i - start) / fall) ** 2
        if name == "upright":
            thump = dsp.biquad(dsp.noise(dsp.frames(0.04, rate), rng), "lp", 400, 0.7, rate)
            dsp.mix_into(x, [v * e for v, e in zip(thump, dsp.envelope(len(thump), 0.002, 0, 0.04))], 0, 0.4 * vel)
        return x
    if name in SUSTAINED:
        harmonics, attack, release, detunes, (vrate, vdepth) = SUSTAINED[name]
        count = dsp.frames(dur + release, rate)
        base = [freq] * count
        if vdepth:
            wobble = dsp.sine_at(vrate, count, rate, rng.random() * dsp.TAU)
            base = [freq * 2 ** (vdepth * w / 12.0) for w in wobble]
        x = [0.0] * count
        for cents in detunes:
            ratio = 2 ** (cents / 1200.0)
            dsp.mix_into(x, dsp.oscillator([f * ratio for f in base], harmonics, rate, rng.random()), 0,
                         vel / len(detunes))
        env = dsp.envelope(count, attack, dur - attack, 10.0, release, "exp", rate)
        if name == "synthbass":
            # A plucked synth bass: bright at the start, then mellow.
            mellow = dsp.onepole_lp(x, 300, rate)
            fade = dsp.envelope(count, 0.001, 0.0, 0.25, 0, "exp", rate)
            x = [m + (v - m) * f for v, m, f in zip(x, mellow, fade)]
            env = dsp.envelope(count, 0.004, 0.0, max(0.3, dur * 2.5), release, "exp", rate)
        return [v * e for v, e in zip(x, env)]
    if name in ("harp", "guitar", "pizz"):
        bright, decay, length = {"harp": (0.55, 0.998, 2.5), "guitar": (0.35, 0.997, 2.0),
                                 "pizz": (0.45, 0.985, 0.6)}[name]
        x = dsp.karplus(freq, dsp.frames(min(length, dur + length * 0.5), rate), rng, bright, decay, rate)
        return dsp.fade([v * vel for v in x], 0.0, 0.05, rate)
    return drum(name, freq, dur, vel, rng, rate)


def drum(name, freq, dur, vel, rng, rate):
    def noise_hit(length, kind, f, q, attack, decay):
        n = dsp.frames(length, rate)
        x = dsp.biquad(dsp.noise(n, rng), kind, f, q, rate)
        return [v * e * vel for v, e in zip(x, dsp.envelope(n, attack, 0.0, decay, 0.002, "exp", rate))]
    if name == "kick":
        n = dsp.frames(0.45, rate)
        freqs = dsp.curve([[0, 130], [0.04, 70], [0.12, 48]], n, rate)
        body = dsp.oscillator(freqs, [1.0], rate)
        out = [v * e * vel for v, e in zip(body, dsp.envelope(n, 0.001, 0.02, 0.4))]
        dsp.mix_into(out, noise_hit(0.01, "lp", 3000, 0.7, 0.0005, 0.01), 0, 0.5)
        return out
    if name == "snare":
        out = noise_hit(0.25, "bp", 1900, 0.6, 0.001, 0.2)
        n = dsp.frames(0.12, rate)
        tone = dsp.oscillator(dsp.curve([240, 180], n, rate), [1.0], rate)
        dsp.mix_into(out, [v * e * vel for v, e in zip(tone, dsp.envelope(n, 0.001, 0, 0.1))], 0, 0.6)
        return out
    if name == "hat":
        return noise_hit(0.08, "hp", 7500, 0.7, 0.0005, 0.05)
    if name == "shaker":
        return noise_hit(0.1, "hp", 5200, 0.8, 0.012, 0.07)
    if name == "brush":
        return noise_hit(0.25, "bp", 2600, 0.5, 0.03, 0.18)
    if name == "sleigh":
        out = [0.0] * dsp.frames(0.35, rate)
        for k in range(4):
            at = dsp.frames(0.004 + 0.011 * k + 0.006 * rng.random(), rate)
            n = dsp.frames(0.3, rate)
            bell = [0.0] * n
            for _ in range(4):
                f = 3000 + 4500 * rng.random()
                dsp.mix_into(bell, dsp.decaying_partial(f, 0.12 + 0.15 * rng.random(), 0.3, n, rate,
                                                        rng.random() * dsp.TAU), 0)
            dsp.mix_into(out, bell, at, vel * (1.0 - 0.18 * k))
        dsp.mix_into(out, noise_hit(0.05, "hp", 6000, 0.7, 0.002, 0.04), 0, 0.5)
        return out
    if name in ("tom", "timpani"):
        n = dsp.frames(0.9 if name == "timpani" else 0.5, rate)
        f0 = freq if freq > 20 else 100.0
        freqs = dsp.curve([[0, f0 * 1.25], [0.05, f0]], n, rate)
        body = dsp.oscillator(freqs, [1.0, 0.0, 0.25] if name == "tom" else [1.0, 0.5, 0.3, 0.15], rate)
        out = [v * e * vel for v, e in zip(body, dsp.envelope(n, 0.002, 0.0, 0.8 if name == "timpani" else 0.35))]
        dsp.mix_into(out, noise_hit(0.06, "lp", 1200, 0.7, 0.001, 0.05), 0, 0.4)
        return out
    if name == "woodblock":
        return tuned(((1, 1.0, 0.07), (2.7, 0.4, 0.03)), freq if freq > 20 else 900.0, 0.15, vel, rate)
    if name == "riser":
        n = dsp.frames(dur, rate)
        x = dsp.biquad(dsp.noise(n, rng), "bp", dsp.curve([300, 6000], n, rate), 1.2, rate)
        env = dsp.curve([[0, 0.0], [dur * 0.9, 1.0], [dur, 0.0]], n, rate, log=False)
        return [v * e * e * vel for v, e in zip(x, env)]
    if name == "crash":
        out = noise_hit(1.6, "hp", 4000, 0.6, 0.001, 1.4)
        dsp.mix_into(out, noise_hit(0.6, "bp", 6500, 1.0, 0.001, 0.5), 0, 0.6)
        return out
    raise MusicError(f"unknown instrument {name!r}")


# --- scores ---------------------------------------------------------------------------------------------------

def bar_chords(score):
    """[(start beat, length in beats, chord)] for the whole piece."""
    beats = score.get("beats", 4)
    bars = [b.split() for b in score["chords"].split("|") if b.strip()]
    out = []
    for index, names in enumerate(bars):
        for k, name in enumerate(names):
            out.append((index * beats + k * beats / len(names), beats / len(names), parse_chord(name)))
    return out


def parse_melody(text):
    """'E5:1 D5:.5 r:.5 C5:2:0.8' -> [(beat, note or None, beats, velocity)]; '|' is only for the eye."""
    out, beat = [], 0.0
    for token in text.replace("|", " ").split():
        parts = token.split(":")
        length = float(parts[1]) if len(parts) > 1 else 1.0
        vel = float(parts[2]) if len(parts) > 2 else 0.8
        if parts[0] != "r":
            for note in parts[0].split("/"):
                out.append((beat, parse_note(note), length, vel))
        beat += length
    return out


def track_events(track, score):
    """[(beat, midi note, beats, velocity)] of one track."""
    beats = score.get("beats", 4)
    first, last = track.get("bars", [0, score_bars(score)])
    lo_beat, hi_beat = first * beats, last * beats
    style = track.get("style", "notes")
    events = []
    if style == "notes":
        pattern = parse_melody(track["notes"])
        length = track.get("repeat", 0)
        reps = int((hi_beat - lo_beat) // length) if length else 1
        for r in range(reps):
            for beat, note, dur, vel in pattern:
                events.append((lo_beat + r * length + beat, note, dur, vel))
    else:
        for start, length, (root, intervals, bass) in bar_chords(score):
            if not lo_beat <= start < hi_beat:
                continue
            low, high = track.get("range", [55, 72])
            vel = track.get("vel", 0.7)
            tones = sorted(in_window((root + i) % 12, low) for i in intervals)
            if style == "chord":
                hold = track.get("hold", length)
                for at in track.get("hits", [0.0]):
                    if at < length:
                        for note in tones:
                            events.append((start + at, note, min(hold, length - at), vel))
            elif style == "arp":
                pool = sorted(n for n in range(low, high + 1) if (n - root) % 12 in [i % 12 for i in intervals])
                step = track.get("step", 0.5)
                order = track.get("order", list(range(len(pool))))
                k = 0
                t = 0.0
                while t < length - 1e-6:
                    idx = order[k % len(order)]
                    if idx is not None:
                        events.append((start + t, pool[idx % len(pool)], track.get("hold", step), vel))
                    k += 1
                    t += step
            elif style == "bass":
                base = in_window(bass, low)
                for at, dur, offset in track.get("rhythm", [[0, length, 0]]):
                    if at < length:
                        events.append((start + at, base + offset, min(dur, length - at), vel))
            else:
                raise MusicError(f"unknown track style {style!r}")
    return [e for e in events if lo_beat <= e[0] < hi_beat]


def score_bars(score):
    return len([b for b in score["chords"].split("|") if b.strip()])


def trim_silence(x, floor=1e-4):
    """Drops the inaudible end of a note so that mixing does not walk through zeros."""
    end = len(x)
    while end > 0 and -floor < x[end - 1] < floor:
        end -= 1
    return x[:end]


def render(name, score):
    rate = int(score.get("rate", dsp.RATE))
    rng = random.Random(zlib.crc32(f"music/{name}".encode()) + int(score.get("seed", 0)))
    spb = 60.0 / score["bpm"]
    bars = score_bars(score)
    total = dsp.frames(bars * score.get("beats", 4) * spb, rate)
    tail = dsp.frames(score.get("tail", 3.0), rate)
    left, right = [0.0] * (total + tail), [0.0] * (total + tail)
    swing = score.get("swing", 0.0)
    cache = {}
    for track in score["tracks"]:
        inst = track["inst"]
        pan = track.get("pan", 0.0)
        gain = track.get("gain", 0.5)
        human = track.get("humanise", 0.006)
        shift = track.get("transpose", 0)
        mono = []
        for beat, note, dur, vel in track_events(track, score):
            if swing and abs(beat * 2 - round(beat * 2)) < 1e-6 and round(beat * 2) % 2 == 1:
                beat += swing / 3.0
            freq = midi_freq(note + shift) if note is not None else 0.0
            # Every instrument is linear in velocity, so one rendering per pitch and length serves all.
            key = (inst, round(freq, 3), round(dur * spb, 3))
            if key not in cache:
                cache[key] = trim_silence(instrument(inst, freq, dur * spb, 1.0, rng, rate))
            at = dsp.frames(beat * spb + human * rng.random(), rate)
            dsp.mix_into(mono, cache[key], at, vel * (1.0 - 0.12 * rng.random()))
        gl, gr = math.cos((pan + 1) * math.pi / 4) * gain, math.sin((pan + 1) * math.pi / 4) * gain
        dsp.mix_into(left, mono, 0, gl)
        dsp.mix_into(right, mono, 0, gr)
    left, right = left[:total + tail], right[:total + tail]
    verb = score.get("reverb")
    if verb:
        for channel, spread in ((left, 0), (right, 23)):
            wet = dsp.reverb(channel, verb.get("size", 0.6), verb.get("decay", 0.8), verb.get("damp", 4500),
                             rate, spread)
            channel[:] = [d + verb.get("mix", 0.25) * w for d, w in zip(channel, wet)]
    left, right = dsp.dc_block(left, rate), dsp.dc_block(right, rate)
    if score.get("loop", True):
        left, right = dsp.wrap_loop(left, total), dsp.wrap_loop(right, total)
    else:
        left = dsp.fade(left[:total + tail], 0.0, score.get("fade_out", 1.0), rate)
        right = dsp.fade(right[:total + tail], 0.0, score.get("fade_out", 1.0), rate)
    channels = dsp.normalise([left, right], score.get("peak_db", -3.0))
    return {f"music/{name}.wav": wavio.wav_bytes(channels, rate)}

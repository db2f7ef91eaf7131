"""Sound effects from layered descriptions (tools/sounds/<group>.json -> assets/sounds/<group>/<name>.wav).

A sound is a list of layers mixed together and then finished (filters, room, peak level, loop). Each layer is a
noise, a tone, an FM tone, a set of ringing modes, a creak, a formant voice, notes of a music instrument or a
repeat of other layers. Recipes (footstep, robot, babble) write such layers from a few musical parameters.
"""
import math
import random
import zlib

from . import dsp, music, recipes, wavio

VOWELS = {
    "a": (730, 1090, 2440), "e": (530, 1840, 2480), "i": (270, 2290, 3010), "o": (570, 840, 2410),
    "u": (300, 870, 2240), "x": (500, 1500, 2500), "y": (660, 1720, 2410), "m": (280, 1000, 2200),
}


class SoundError(Exception):
    pass


def gain_of(layer):
    if "db" in layer:
        return dsp.db(layer["db"])
    return float(layer.get("gain", 1.0))


def layer_length(layer):
    if "dur" in layer:
        return float(layer["dur"])
    env = layer.get("env", {})
    if "envpts" in layer:
        return max(t for t, _ in layer["envpts"])
    return env.get("a", 0.002) + env.get("h", 0.0) + env.get("d", 0.2) * (0.7 if env.get("shape", "exp") == "exp"
                                                                            else 1.0)


def scaled(value, factor):
    """A frequency description multiplied by a pitch factor."""
    if factor == 1.0:
        return value
    if isinstance(value, (int, float)):
        return value * factor
    if len(value) == 2 and all(isinstance(v, (int, float)) for v in value):
        return [value[0] * factor, value[1] * factor]
    return [[t, v * factor] for t, v in value]


class Context:
    def __init__(self, rng, rate):
        self.rng = rng
        self.rate = rate


def render_layer(layer, ctx, pitch=1.0):
    kind = layer.get("k")
    rate = ctx.rate
    count = dsp.frames(layer_length(layer), rate)
    if count <= 0:
        return []
    if kind == "noise":
        x = dsp.noise(count, ctx.rng, layer.get("color", "white"))
        if "bands" in layer:
            banded = [0.0] * count
            for f, q, amp in layer["bands"]:
                dsp.mix_into(banded, dsp.biquad(x, "bp", f * pitch, q, rate), 0, amp)
            x = banded
    elif kind == "tone":
        freqs = dsp.curve(scaled(layer["f"], pitch), count, rate)
        if "vib" in layer:
            vrate, depth = layer["vib"]
            wobble = dsp.sine_at(vrate, count, rate)
            freqs = [f * 2 ** (depth * w / 12.0) for f, w in zip(freqs, wobble)]
        harmonics = layer.get("harm") or dsp.WAVES[layer.get("wave", "sine")]
        x = dsp.oscillator(freqs, harmonics, rate, layer.get("phase", 0.0))
        for detune in layer.get("detune", []):
            ratio = 2 ** (detune / 1200.0)
            dsp.mix_into(x, dsp.oscillator([f * ratio for f in freqs], harmonics, rate, 0.37), 0)
    elif kind == "fm":
        freqs = dsp.curve(scaled(layer["f"], pitch), count, rate)
        index = dsp.curve(layer.get("index", 2.0), count, rate, log=False)
        ratio = layer.get("ratio", 1.0)
        carrier = dsp.phase_of(freqs, rate)
        tau = dsp.TAU
        x = [math.sin(tau * c + i * math.sin(tau * c * ratio)) for c, i in zip(carrier, index)]
    elif kind == "modal":
        x = [0.0] * count
        spread = layer.get("spread", 0.0)
        for f, decay, amp in layer["modes"]:
            f = f * pitch * (1.0 + spread * (ctx.rng.random() * 2 - 1))
            dsp.mix_into(x, dsp.decaying_partial(f, decay, amp, count, rate, ctx.rng.random() * dsp.TAU, False), 0)
        strike = dsp.frames(layer.get("strike", 0.0008), rate)
        for i in range(min(strike, count)):
            x[i] *= i / strike
    elif kind == "creak":
        x = creak(layer, count, ctx, pitch)
    elif kind == "voice":
        x = voice(layer, count, ctx, pitch)
    elif kind == "notes":
        x = [0.0] * count
        for t, note, dur, vel in layer["notes"]:
            freq = music.midi_freq(note) * pitch
            sound = music.instrument(layer["inst"], freq, dur, vel, ctx.rng, rate)
            dsp.mix_into(x, sound, dsp.frames(t, rate))
        x = x[:count] if "dur" in layer else x
    elif kind == "repeat":
        x = [0.0] * count
        every, jitter = layer.get("every", 0.1), layer.get("jitter", 0.0)
        vary = layer.get("vary", {})
        for n in range(layer.get("count", 1)):
            at = n * every + jitter * ctx.rng.random()
            p = pitch * (1.0 + vary.get("pitch", 0.0) * (ctx.rng.random() * 2 - 1))
            g = (1.0 - vary.get("gain", 0.0) * ctx.rng.random()) * (layer.get("fall", 1.0) ** n)
            for sub in layer["layers"]:
                part = render_layer(sub, ctx, p)
                dsp.mix_into(x, part, dsp.frames(at + sub.get("at", 0.0), rate), g * gain_of(sub))
        return [v * gain_of(layer) for v in x[:count]] if "dur" in layer else [v * gain_of(layer) for v in x]
    else:
        raise SoundError(f"unknown layer kind {kind!r}")
    for value in layer.get("filters", []):
        value = dict(value)
        value["f"] = scaled(value["f"], pitch) if value.get("track", False) else value["f"]
        x = dsp.apply_filter(x, value, rate)
    if "am" in layer:
        arate, depth = layer["am"]
        x = [v * (1.0 - depth * 0.5 * (1.0 + w)) for v, w in zip(x, dsp.sine_at(arate, len(x), rate))]
    if "drive" in layer:
        x = dsp.soft_clip(x, layer["drive"])
    if "envpts" in layer:
        env = dsp.points_envelope(layer["envpts"], len(x), rate)
    else:
        e = layer.get("env", {})
        env = dsp.envelope(len(x), e.get("a", 0.002), e.get("h", 0.0), e.get("d", 0.2), e.get("r", 0.004),
                           e.get("shape", "exp"), rate)
    g = gain_of(layer)
    return [v * w * g for v, w in zip(x, env)]


def creak(layer, count, ctx, pitch):
    """Stick-slip friction: a train of clicks whose rate follows `rate`, ringing through resonant bands."""
    rate = ctx.rate
    rates = dsp.curve(layer.get("rate", [60, 30]), count, rate)
    jitter = layer.get("jitter", 0.3)
    pulses = [0.0] * count
    pos = 0.0
    while pos < count:
        i = int(pos)
        pulses[i] = 0.6 + 0.4 * ctx.rng.random()
        pos += rate / max(1.0, rates[i] * pitch) * (1.0 + jitter * (ctx.rng.random() * 2 - 1))
    out = [0.0] * count
    for f, q, amp in layer.get("bands", [[900, 12, 1.0], [1900, 14, 0.6], [3100, 10, 0.3]]):
        # A narrow band rings at only sin(w) / 2q of a click; scale it so each click rings at `amp`.
        w = dsp.TAU * min(f * pitch, rate * 0.45) / rate
        dsp.mix_into(out, dsp.biquad(pulses, "bp", f * pitch, q, rate), 0, amp * 2.0 * q / math.sin(w) * 0.5)
    return out


def voice(layer, count, ctx, pitch):
    """A formant voice: a buzzing source shaped by three vowel resonances. Robots add a ring modulator and a
    coarse sample grid; people get breath and a little pitch jitter."""
    rate = ctx.rate
    style = layer.get("style", "human")
    freqs = dsp.curve(scaled(layer.get("pitch", 160), pitch), count, rate)
    if style == "human":
        drift = dsp.onepole_lp(dsp.noise(count, ctx.rng), 6.0, rate)
        freqs = [f * (1.0 + 0.8 * d) for f, d in zip(freqs, drift)]
    elif layer.get("steps"):
        step = layer["steps"]
        base = freqs[0]
        freqs = [base * 2 ** (round(12 * math.log2(f / base) / step) * step / 12) for f in freqs]
    source = polyblep_saw(freqs, rate)
    if style == "human":
        source = dsp.onepole_lp(source, 2600.0, rate)
        breath = dsp.noise(count, ctx.rng)
        source = [s + layer.get("breath", 0.15) * b for s, b in zip(source, breath)]
    vowels = layer.get("vowels", "a")
    if isinstance(vowels, str):
        span = count / rate
        vowels = [[span * i / max(1, len(vowels) - 1), v] for i, v in enumerate(vowels)] if len(vowels) > 1 \
            else [[0, vowels]]
    shift = layer.get("formant", 1.0)
    out = [0.0] * count
    for k, (amp, width) in enumerate(((1.0, 90), (0.55, 110), (0.3, 170))):
        points = [[t, VOWELS[v][k] * shift] for t, v in vowels]
        track = dsp.curve(points, count, rate, log=False) if len(points) > 1 else [points[0][1]] * count
        q = track[0] / width
        dsp.mix_into(out, dsp.biquad(source, "bp", track, max(2.0, q), rate), 0, amp)
    if "syll" in layer:
        gate = [0.0] * count
        for t0, t1 in layer["syll"]:
            a, b = dsp.frames(t0, rate), min(count, dsp.frames(t1, rate))
            ramp = max(1, min(dsp.frames(0.012, rate), (b - a) // 3))
            for i in range(a, b):
                gate[i] = min(1.0, (i - a) / ramp, (b - i) / ramp)
        out = [v * g for v, g in zip(out, gate)]
    if style == "robot":
        ring = layer.get("ring", 70.0)
        mod = dsp.sine_at(ring, count, rate)
        depth = layer.get("ring_mix", 0.6)
        out = [v * (1.0 - depth + depth * m) for v, m in zip(out, mod)]
        hold = layer.get("hold", 2)
        if hold > 1:
            out = [out[i - i % hold] for i in range(count)]
    for t, length, f in layer.get("cons", []):
        burst = dsp.noise(dsp.frames(length, rate), ctx.rng)
        burst = dsp.biquad(burst, "bp", f, 1.5, rate)
        burst = [v * w for v, w in zip(burst, dsp.envelope(len(burst), 0.003, 0.0, length, 0.002, "lin", rate))]
        dsp.mix_into(out, burst, dsp.frames(t, rate), layer.get("cons_gain", 0.35))
    return out[:count]


def polyblep_saw(freqs, rate):
    out = []
    phase = 0.0
    inv = 1.0 / rate
    for f in freqs:
        dt = f * inv
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
        v = 2.0 * phase - 1.0
        if phase < dt:
            x = phase / dt
            v -= x + x - x * x - 1.0
        elif phase > 1.0 - dt:
            x = (phase - 1.0) / dt
            v -= x * x + x + x + 1.0
        out.append(v)
    return out


def seed_for(group, name, desc):
    return zlib.crc32(f"{group}/{name}".encode()) + int(desc.get("seed", 0))


def synthesise(name, desc, group):
    """Returns (rate, [samples]) before writing."""
    rate = int(desc.get("rate", dsp.RATE))
    ctx = Context(random.Random(seed_for(group, name, desc)), rate)
    layers = recipes.expand(desc, ctx.rng) if "recipe" in desc else desc.get("layers", [])
    if not layers:
        raise SoundError("no layers")
    mix = []
    for layer in layers:
        dsp.mix_into(mix, render_layer(layer, ctx), dsp.frames(layer.get("at", 0.0), rate))
    post = desc.get("post", {})
    for value in post.get("filters", []):
        mix = dsp.apply_filter(mix, value, rate)
    if "reverb" in post:
        r = post["reverb"]
        tail = dsp.frames(r.get("tail", 0.6), rate)
        mix = mix + [0.0] * tail
        wet = dsp.reverb(mix, r.get("size", 0.3), r.get("decay", 0.7), r.get("damp", 5000), rate)
        mix = [d + r.get("mix", 0.2) * w for d, w in zip(mix, wet)]
    if "drive" in post:
        mix = dsp.soft_clip(mix, post["drive"])
    loop = desc.get("loop")
    if loop:
        length = dsp.frames(loop["length"], rate)
        xfade = dsp.frames(loop.get("xfade", 0.0), rate)
        if len(mix) < length + xfade:
            mix += [0.0] * (length + xfade - len(mix))
        if xfade:
            head = mix[:xfade]
            over = mix[length:length + xfade]
            mix[:xfade] = [h * (i / xfade) + o * (1 - i / xfade) for i, (h, o) in enumerate(zip(head, over))]
            mix = dsp.wrap_loop(mix[:length] + [0.0] * xfade + mix[length + xfade:], length)
        else:
            mix = dsp.wrap_loop(mix, length)
    else:
        if "dur" in desc:
            mix = mix[:dsp.frames(desc["dur"], rate)] + [0.0] * max(0, dsp.frames(desc["dur"], rate) - len(mix))
        mix = trim_tail(mix, rate)
        mix = dsp.fade(mix, 0.0, min(0.01, len(mix) / rate / 4), rate)
    (mix,) = dsp.normalise([mix], desc.get("peak_db", -3.0))
    return rate, [mix]


def trim_tail(x, rate, floor_db=-60.0):
    """Cuts the silent end of a one-shot (below floor_db of its peak), keeping a few milliseconds."""
    limit = dsp.peak(x) * dsp.db(floor_db)
    end = len(x)
    while end > 0 and abs(x[end - 1]) < limit:
        end -= 1
    return x[:min(len(x), end + dsp.frames(0.005, rate))]


def render(name, desc, group):
    rate, channels = synthesise(name, desc, group)
    return {f"sounds/{group}/{name}.wav": wavio.wav_bytes(channels, rate)}

"""Signal building blocks on plain float lists. Inner loops are list comprehensions or block-wise recurrences,
which keep pure Python fast enough to remake every sound of the game in seconds."""
import math
import operator
from itertools import accumulate, repeat

RATE = 22050
TAU = 2.0 * math.pi
TABLE_BITS = 11
TABLE_SIZE = 1 << TABLE_BITS
TABLE_MASK = TABLE_SIZE - 1


def frames(seconds, rate=RATE):
    return max(0, int(round(seconds * rate)))


def db(value):
    return 10.0 ** (value / 20.0)


def mix_into(target, source, start=0, gain=1.0):
    """Adds source into target from frame `start`, growing target when needed."""
    if start < 0:
        source = source[-start:]
        start = 0
    end = start + len(source)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    if gain == 1.0:
        target[start:end] = [a + b for a, b in zip(target[start:end], source)]
    else:
        target[start:end] = [a + gain * b for a, b in zip(target[start:end], source)]


def peak(x):
    return max(map(abs, x), default=0.0)


# --- control curves -------------------------------------------------------------------------------------------

def curve(shape, count, rate=RATE, log=True):
    """A value per frame from a number, a [start, end] pair (exponential when `log`) or [[time, value], ...]."""
    if isinstance(shape, (int, float)):
        return [float(shape)] * count
    if len(shape) == 2 and all(isinstance(v, (int, float)) for v in shape):
        a, b = float(shape[0]), float(shape[1])
        if count <= 1:
            return [a] * count
        if log and a > 0 and b > 0:
            ratio = (b / a) ** (1.0 / (count - 1))
            return [a * ratio ** i for i in range(count)]
        step = (b - a) / (count - 1)
        return [a + step * i for i in range(count)]
    points = sorted((float(t), float(v)) for t, v in shape)
    out = []
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        end = min(count, int(math.ceil(t1 * rate - 1e-9)))
        first = max(len(out), 0)
        if end <= first:
            continue
        span = max(t1 - t0, 1e-9)
        if log and v0 > 0 and v1 > 0:
            ratio = v1 / v0
            out += [v0 * ratio ** min(1.0, max(0.0, (i / rate - t0) / span)) for i in range(first, end)]
        else:
            slope = (v1 - v0) / span
            out += [v0 + slope * min(span, max(0.0, i / rate - t0)) for i in range(first, end)]
    last = points[-1][1] if len(points) > 1 or not out else points[0][1]
    out += [last] * (count - len(out))
    return out[:count]


def envelope(count, attack=0.002, hold=0.0, decay=0.2, release=0.0, shape="exp", rate=RATE):
    """Attack ramp, hold, then decay; `decay` is the time to fall by 60 dB (exp) or to 0 (lin). An optional linear
    release at the end brings any remainder to exactly zero."""
    a, h = frames(attack, rate), frames(hold, rate)
    out = [(i + 1) / a for i in range(min(a, count))] if a > 0 else []
    out += [1.0] * max(0, min(h, count - len(out)))
    rest = count - len(out)
    if rest > 0:
        if shape == "exp":
            k = math.exp(-6.9078 / max(1.0, decay * rate))
            out += list(accumulate([1.0] + [k] * (rest - 1), lambda p, q: p * q))
        else:
            length = max(1, frames(decay, rate))
            out += [max(0.0, 1.0 - i / length) for i in range(rest)]
    r = frames(release, rate)
    if r > 0:
        r = min(r, count)
        for i in range(r):
            out[count - r + i] *= 1.0 - (i + 1) / r
    return out


def points_envelope(points, count, rate=RATE):
    return curve(points, count, rate, log=False)


# --- sources --------------------------------------------------------------------------------------------------

def phase_of(freqs, rate=RATE, start=0.0):
    """Running phase in cycles for a per-frame frequency list."""
    inv = 1.0 / rate
    return list(accumulate([start] + [f * inv for f in freqs[:-1]])) if freqs else []


_tables = {}


def table(harmonics):
    """One period of a waveform as the sum of harmonics (amplitude list, first = fundamental), cached."""
    key = tuple(round(h, 6) for h in harmonics)
    if key not in _tables:
        data = [0.0] * TABLE_SIZE
        for n, amp in enumerate(harmonics, start=1):
            if amp:
                w = TAU * n / TABLE_SIZE
                data = [d + amp * math.sin(w * i) for i, d in enumerate(data)]
        _tables[key] = data
    return _tables[key]


WAVES = {
    "sine": [1.0],
    "tri": [1.0, 0, -1 / 9, 0, 1 / 25, 0, -1 / 49, 0, 1 / 81],
    "saw": [1.0 / n for n in range(1, 24)],
    "square": [1.0 / n if n % 2 else 0.0 for n in range(1, 24)],
    "warm": [1.0, 0.45, 0.22, 0.12, 0.06, 0.03],
    "reed": [1.0, 0.7, 0.5, 0.35, 0.3, 0.2, 0.15, 0.1, 0.07, 0.05],
}


def band_limited(harmonics, top_freq, rate=RATE):
    """Drops harmonics that would fold back above the Nyquist frequency for the highest pitch played."""
    limit = int((rate * 0.45) / max(top_freq, 1.0))
    return harmonics[:max(1, limit)]


def oscillator(freqs, harmonics=None, rate=RATE, phase=0.0):
    """Wavetable oscillator; `freqs` is a per-frame frequency list."""
    tab = table(band_limited(harmonics or [1.0], max(freqs) if freqs else 1.0, rate))
    scale = float(TABLE_SIZE)
    return [tab[int(p * scale) & TABLE_MASK] for p in phase_of(freqs, rate, phase)]


def sine_at(freq, count, rate=RATE, phase=0.0):
    w = TAU * freq / rate
    return [math.sin(w * i + phase) for i in range(count)]


def decaying_partial(freq, decay, amp, count, rate=RATE, phase=0.0, pad=True):
    """A sine that falls by 60 dB in `decay` seconds, made by rotating a complex phasor. It stops once it is below
    -60 dB: the rest is zeros, or left off when not `pad`."""
    if freq >= rate * 0.48:
        return [0.0] * count if pad else []
    w = TAU * freq / rate
    k = math.exp(-6.9078 / max(1.0, decay * rate))
    length = min(count, int(decay * rate) + 1)
    step = complex(k * math.cos(w), k * math.sin(w))
    start = complex(amp * math.cos(phase), amp * math.sin(phase))
    ring = [z.imag for z in accumulate(repeat(step, length - 1), operator.mul, initial=start)] if length > 0 else []
    return ring + [0.0] * (count - length) if pad else ring


def noise(count, rng, colour="white"):
    white = [rng.random() * 2.0 - 1.0 for _ in range(count)]
    if colour == "white":
        return white
    if colour == "pink":
        # Paul Kellet's economy pink filter.
        b0 = b1 = b2 = 0.0
        out = []
        for w in white:
            b0 = 0.99765 * b0 + w * 0.0990460
            b1 = 0.96300 * b1 + w * 0.2965164
            b2 = 0.57000 * b2 + w * 1.0526913
            out.append((b0 + b1 + b2 + w * 0.1848) * 0.2)
        return out
    if colour == "brown":
        out, level = [], 0.0
        for w in white:
            level = 0.985 * level + 0.15 * w
            out.append(level)
        return out
    raise ValueError(f"unknown noise colour {colour!r}")


# --- filters --------------------------------------------------------------------------------------------------

def _coefficients(kind, freq, q, rate, gain_db=0.0):
    freq = min(max(freq, 10.0), rate * 0.49)
    w = TAU * freq / rate
    cos, alpha = math.cos(w), math.sin(w) / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cos) / 2, 1 - cos, (1 - cos) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cos) / 2, -(1 + cos), (1 + cos) / 2
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    elif kind == "peak":
        g = 10 ** (gain_db / 40.0)
        b0, b1, b2 = 1 + alpha * g, -2 * cos, 1 - alpha * g
        a0, a1, a2 = 1 + alpha / g, -2 * cos, 1 - alpha / g
        return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    else:
        raise ValueError(f"unknown filter type {kind!r}")
    a0, a1, a2 = 1 + alpha, -2 * cos, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, freq, q=0.707, rate=RATE, gain_db=0.0, block=32):
    """Second-order filter (RBJ cookbook). `freq` may be a number or a per-frame list; coefficients follow it
    every `block` frames."""
    sweeping = not isinstance(freq, (int, float))
    c = _coefficients(kind, freq if not sweeping else freq[0], q, rate, gain_db)
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for start in range(0, len(x), block):
        if sweeping:
            c = _coefficients(kind, freq[min(start, len(freq) - 1)], q, rate, gain_db)
        b0, b1, b2, a1, a2 = c
        for v in x[start:start + block]:
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out.append(y)
    return out


def onepole_lp(x, freq, rate=RATE):
    k = 1.0 - math.exp(-TAU * freq / rate)
    return list(accumulate(x, lambda y, v: y + k * (v - y)))


def onepole_hp(x, freq, rate=RATE):
    low = onepole_lp(x, freq, rate)
    return [a - b for a, b in zip(x, low)]


def apply_filter(x, shape, rate=RATE):
    kind = shape.get("type", "lp")
    f = shape["f"]
    freq = f if isinstance(f, (int, float)) else curve(f, len(x), rate)
    out = biquad(x, kind, freq, shape.get("q", 0.707), rate, shape.get("gain_db", 0.0))
    for _ in range(shape.get("poles", 2) // 2 - 1):
        out = biquad(out, kind, freq, shape.get("q", 0.707), rate, shape.get("gain_db", 0.0))
    return out


def dc_block(x, rate=RATE):
    return onepole_hp(x, 20.0, rate)


# --- delays and rooms -----------------------------------------------------------------------------------------

def comb(x, delay, feedback):
    """Feedback comb with a gentle two-tap low-pass in the loop, computed one delay-length block at a time."""
    y = list(x)
    n = len(y)
    half = 0.5 * feedback
    for start in range(delay, n, delay):
        length = min(delay, n - start)
        a = y[start - delay:start - delay + length]
        b = ([0.0] + y[0:length - 1]) if start - delay == 0 else y[start - delay - 1:start - delay - 1 + length]
        y[start:start + length] = [v + half * (p + q) for v, p, q in zip(y[start:start + length], a, b)]
    return y


def allpass(x, delay, g=0.5):
    n = len(x)
    y = [-g * v for v in x[:delay]]
    for start in range(delay, n, delay):
        length = min(delay, n - start)
        xd = x[start - delay:start - delay + length]
        yd = y[start - delay:start - delay + length]
        y += [-g * v + p + g * q for v, p, q in zip(x[start:start + length], xd, yd)]
    return y[:n]


COMBS = (1116, 1188, 1277, 1356)
ALLPASSES = (556, 441)


def reverb(x, size=0.5, decay=0.75, damp_hz=5000.0, rate=RATE, spread=0):
    """Schroeder-style room: returns only the wet signal. `size` scales the delay lengths, `spread` offsets them
    to decorrelate a second channel."""
    scale = (0.45 + size) * rate / 44100.0
    wet_in = onepole_lp(x, damp_hz, rate)
    wet = [0.0] * len(x)
    for d in COMBS:
        mix_into(wet, comb(wet_in, max(8, int((d + spread) * scale)), decay), 0, 0.25)
    for d in ALLPASSES:
        wet = allpass(wet, max(8, int((d + spread) * scale * 0.7)), 0.5)
    return wet


def karplus(freq, count, rng, brightness=0.5, decay=0.996, rate=RATE):
    """Plucked string: a noise burst circulating in a delay line with an averaging low-pass, block by block."""
    period = max(2, int(round(rate / freq)))
    burst = [rng.random() * 2 - 1 for _ in range(period)]
    smooth = onepole_lp(burst, 800 + 9000 * brightness, rate)
    y = smooth + [0.0] * max(0, count - period)
    half = 0.5 * decay
    for start in range(period, count, period):
        length = min(period, count - start)
        a = y[start - period:start - period + length]
        b = y[start - period + 1:start - period + 1 + length]
        if len(b) < length:
            b = b + [0.0] * (length - len(b))
        y[start:start + length] = [half * (p + q) for p, q in zip(a, b)]
    return y[:count]


def soft_clip(x, drive=1.0):
    if drive <= 0:
        return x
    norm = 1.0 / math.tanh(drive)
    return [math.tanh(drive * v) * norm for v in x]


def normalise(channels, peak_db):
    top = max(peak(c) for c in channels)
    if top <= 0:
        return channels
    g = db(peak_db) / top
    return [[v * g for v in c] for c in channels]


def fade(x, fade_in=0.0, fade_out=0.0, rate=RATE):
    x = list(x)
    fi, fo = min(frames(fade_in, rate), len(x)), min(frames(fade_out, rate), len(x))
    for i in range(fi):
        x[i] *= i / fi
    for i in range(fo):
        x[len(x) - 1 - i] *= i / fo
    return x


def wrap_loop(x, length):
    """Folds everything after `length` frames back onto the start, so a loop carries its own tail."""
    out = list(x[:length]) + [0.0] * max(0, length - len(x))
    pos = length
    while pos < len(x):
        mix_into(out, x[pos:pos + length], 0)
        pos += length
    return out[:length]

"""Reads and writes 16-bit PCM WAV files without any timestamp or metadata, so equal samples give equal bytes."""
import array
import io
import sys
import wave

FULL_SCALE = 32767


def to_pcm16(channels):
    """Interleaves float channels (-1..1) into signed 16-bit samples; values are clamped, never wrapped."""
    frames = len(channels[0])
    out = array.array("h", bytes(2 * frames * len(channels)))
    count = len(channels)
    for c, data in enumerate(channels):
        ints = [int(round(v * FULL_SCALE)) for v in data]
        ints = [FULL_SCALE if v > FULL_SCALE else (-FULL_SCALE if v < -FULL_SCALE else v) for v in ints]
        out[c::count] = array.array("h", ints)
    if sys.byteorder == "big":
        out.byteswap()
    return out


def wav_bytes(channels, rate):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(channels).tobytes())
    return buffer.getvalue()


def read_wav(path):
    """Returns (rate, channels) with float samples in -1..1."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: only 16-bit PCM is used by the game")
        count = w.getnchannels()
        rate = w.getframerate()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    scale = 1.0 / FULL_SCALE
    return rate, [[v * scale for v in data[c::count]] for c in range(count)]

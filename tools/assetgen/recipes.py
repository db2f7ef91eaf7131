"""Recipes write the layers of families of sounds from a few parameters, so that a set such as every footstep
stays consistent and each variant still differs (the variant seeds its own small changes)."""


class RecipeError(Exception):
    pass


def jitter(rng, amount):
    return 1.0 + amount * (rng.random() * 2.0 - 1.0)


def expand(desc, rng):
    kind = desc["recipe"]
    if kind == "footstep":
        return footstep(desc, rng)
    if kind == "robot":
        return robot(desc, rng)
    if kind == "babble":
        return babble(desc, rng)
    raise RecipeError(f"unknown recipe {kind!r}")


GAITS = {
    # gap between heel and toe (s), toe gain, tone factor, attack factor, scuff gain
    "walk": (0.082, 0.55, 1.0, 1.0, 0.12),
    "run": (0.04, 0.75, 1.15, 0.8, 0.35),
    "stealth": (0.13, 0.4, 0.72, 4.0, 0.05),
}


def footstep(desc, rng):
    surface, gait = desc["surface"], desc["gait"]
    if gait not in GAITS:
        raise RecipeError(f"unknown gait {gait!r}")
    gap, toe_gain, tone, soft, scuff = GAITS[gait]
    gap *= jitter(rng, 0.15)
    f = tone * jitter(rng, 0.08)

    def strike(at, gain):
        g = gain * jitter(rng, 0.12)
        if surface == "concrete":
            return [
                {"k": "noise", "at": at, "gain": g, "env": {"a": 0.0012 * soft, "d": 0.06},
                 "filters": [{"type": "bp", "f": 2100 * f, "q": 0.9}]},
                {"k": "noise", "at": at, "gain": 0.9 * g, "env": {"a": 0.002 * soft, "d": 0.09},
                 "filters": [{"type": "lp", "f": 190 * f, "q": 0.8, "poles": 4}]},
                {"k": "noise", "at": at + 0.004, "gain": 0.22 * g, "env": {"a": 0.003 * soft, "d": 0.05},
                 "filters": [{"type": "hp", "f": 3800 * f}]},
            ]
        if surface == "wood":
            layers = [
                {"k": "modal", "at": at, "gain": 0.9 * g, "dur": 0.16, "spread": 0.04, "strike": 0.001 * soft,
                 "modes": [[165 * f, 0.1, 1.0], [372 * f, 0.08, 0.6], [810 * f, 0.05, 0.35], [1520 * f, 0.03, 0.2]]},
                {"k": "noise", "at": at, "gain": 0.55 * g, "env": {"a": 0.0015 * soft, "d": 0.045},
                 "filters": [{"type": "bp", "f": 950 * f, "q": 0.9}]},
                {"k": "noise", "at": at, "gain": 0.7 * g, "env": {"a": 0.002 * soft, "d": 0.07},
                 "filters": [{"type": "lp", "f": 220 * f, "q": 0.8, "poles": 4}]},
            ]
            if desc.get("variant", 1) % 2 == 0 and gain == 1.0:
                layers.append({"k": "creak", "at": at + gap * 0.5, "dur": 0.12, "gain": 0.05 * g,
                               "rate": [140, 70], "bands": [[720, 14, 1.0], [1450, 12, 0.5]],
                               "env": {"a": 0.03, "h": 0.03, "d": 0.08}})
            return layers
        if surface == "carpet":
            return [
                {"k": "noise", "at": at, "gain": g, "env": {"a": 0.007 * soft, "d": 0.1},
                 "filters": [{"type": "lp", "f": 620 * f, "q": 0.7, "poles": 4}]},
                {"k": "noise", "at": at + 0.01, "gain": 0.06 * g, "env": {"a": 0.02, "d": 0.07},
                 "filters": [{"type": "bp", "f": 2400 * f, "q": 0.6}]},
            ]
        if surface == "metal":
            return [
                {"k": "modal", "at": at, "gain": 0.55 * g, "dur": 0.45, "spread": 0.03, "strike": 0.0008 * soft,
                 "modes": [[430 * f, 0.32, 0.6], [1010 * f, 0.28, 0.5], [1730 * f, 0.22, 0.45],
                           [2650 * f, 0.16, 0.35], [3890 * f, 0.11, 0.25]]},
                {"k": "noise", "at": at, "gain": 0.5 * g, "env": {"a": 0.0008 * soft, "d": 0.025},
                 "filters": [{"type": "bp", "f": 2600 * f, "q": 1.0}]},
                {"k": "noise", "at": at, "gain": 0.6 * g, "env": {"a": 0.002 * soft, "d": 0.07},
                 "filters": [{"type": "lp", "f": 210 * f, "q": 0.8, "poles": 4}]},
            ]
        raise RecipeError(f"unknown surface {surface!r}")

    layers = strike(0.0, 1.0) + strike(gap, toe_gain)
    if scuff:
        layers.append({"k": "noise", "at": gap * 0.6, "gain": scuff, "env": {"a": 0.012, "d": 0.06},
                       "filters": [{"type": "bp", "f": 3000 * f if surface != "carpet" else 1500 * f, "q": 0.7}]})
    return layers


MOODS = {
    # syllables (min, max), pitch (Hz), rise over the line (factor), vowels, syllable length (s), beeps, drive
    "idle": ((2, 3), 118, 0.85, "ou", 0.2, [[1150, 1350]], 0.0),
    "patrol": ((3, 4), 150, 1.0, "eoa", 0.13, [[900, 900], [1200, 1200]], 0.0),
    "alert": ((2, 2), 210, 1.5, "ea", 0.11, [[700, 1900]], 0.6),
    "pursuit": ((4, 5), 190, 1.1, "aeo", 0.09, [[1400, 1400], [1400, 1400], [1800, 1800]], 1.2),
    "attack": ((2, 2), 120, 0.7, "ao", 0.16, [[1600, 300]], 1.5),
    "suspicious": ((2, 2), 140, 1.7, "ue", 0.18, [], 0.0),
    "charmed": ((3, 4), 200, 1.2, "aie", 0.14, [[1000, 1000], [1260, 1260], [1500, 1500]], 0.0),
}


def robot(desc, rng):
    """A guard's voice line: a few buzzing, pitch-stepped syllables and the beeps of its mood."""
    mood = desc["mood"]
    if mood not in MOODS:
        raise RecipeError(f"unknown mood {mood!r}")
    (lo, hi), pitch, rise, vowels, length, beeps, drive = MOODS[mood]
    count = lo + int(rng.random() * (hi - lo + 1))
    pitch *= jitter(rng, 0.08)
    t = 0.04
    syll, points, vowel_track = [], [], []
    for i in range(count):
        dur = length * jitter(rng, 0.25)
        share = i / max(1, count - 1)
        p = pitch * (1.0 + (rise - 1.0) * share) * jitter(rng, 0.12)
        syll.append([t, t + dur])
        points += [[t, p], [t + dur, p * (rise if mood == "suspicious" and i == count - 1 else 1.0)]]
        vowel_track.append([t + dur * 0.3, vowels[int(rng.random() * len(vowels))]])
        t += dur + length * 0.35 * jitter(rng, 0.4)
    layers = [{"k": "voice", "style": "robot", "dur": t + 0.05, "pitch": points, "vowels": vowel_track,
               "syll": syll, "ring": 60 + 40 * rng.random(), "ring_mix": 0.55, "steps": 2, "hold": 3,
               "env": {"a": 0.005, "h": t, "d": 0.05}, "gain": 1.0}]
    if drive:
        layers[0]["drive"] = drive
    at = t
    for f0, f1 in beeps:
        dur = 0.07 if f0 == f1 else 0.16
        layers.append({"k": "tone", "at": at, "f": [f0, f1], "wave": "tri", "gain": 0.2,
                       "env": {"a": 0.003, "h": dur, "d": 0.04}})
        at += dur + 0.035
    if mood == "attack":
        layers.append({"k": "noise", "at": 0.0, "dur": 0.35, "gain": 0.4, "env": {"a": 0.002, "h": 0.1, "d": 0.2},
                       "filters": [{"type": "bp", "f": [4000, 900], "q": 2.0}], "drive": 2.0})
    return layers


VOICES = {"male": (115, 1.0), "female": (205, 1.13), "child": (280, 1.25)}
CONSONANTS = (0, 0, 2800, 4200, 6000, 1800)


def babble(desc, rng):
    """A bystander's murmur: syllables with a natural pitch fall, or a short laugh."""
    base, formant = VOICES[desc.get("voice", "male")]
    base *= jitter(rng, 0.06)
    mood = desc.get("mood", "chat")
    count = int(desc.get("syllables", 5))
    t = 0.03
    syll, points, vowel_track, cons = [], [], [], []
    for i in range(count):
        share = i / max(1, count - 1)
        if mood == "laugh":
            dur, p, vowel = 0.09 * jitter(rng, 0.2), base * (1.35 - 0.35 * share), "a"
            cons.append([t - 0.025, 0.03, 1800])
        else:
            dur = 0.12 * jitter(rng, 0.35)
            fall = 1.15 - 0.3 * share
            if mood == "question" and i >= count - 2:
                fall = 1.1 + 0.35 * (i - count + 3) / 2
            if mood == "surprised" and i == 0:
                fall = 1.5
            p = base * fall * jitter(rng, 0.07)
            vowel = "aeiouxy"[int(rng.random() * 7)]
            c = CONSONANTS[int(rng.random() * len(CONSONANTS))]
            if c:
                cons.append([max(0.0, t - 0.03), 0.035, c])
        syll.append([t, t + dur])
        points += [[t, p], [t + dur, p * 0.97]]
        vowel_track.append([t + dur * 0.5, vowel])
        t += dur + (0.05 if mood == "laugh" else 0.035 * jitter(rng, 0.6))
        if mood != "laugh" and i == count // 2 and count > 4:
            t += 0.08
    return [{"k": "voice", "style": "human", "dur": t + 0.06, "pitch": points, "vowels": vowel_track,
             "syll": syll, "cons": cons, "formant": formant, "breath": 0.22 if mood == "laugh" else 0.12,
             "env": {"a": 0.005, "h": t, "d": 0.05}, "filters": [{"type": "lp", "f": 3800}]}]

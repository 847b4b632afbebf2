"""Sounds of the pieces some levels place beside airports (the portals, the Christmas sleigh), of the intro's
logo, and of the submarine and its badges. Mono signals."""
import math

from synth import (RATE, adsr, bandpass, fade_edges, fm, frames, highpass, lowpass, mix_into, mul, noise, normalize,
                   note_hz, percussive, reverb_mono, rng_for, silence, tone)


def _shimmer(out, rng, start, seconds, low, high, rising):
    """A run of tiny bell grains whose pitches sweep from low to high (or back) over the given span."""
    count = 18
    for k in range(count):
        t = k / (count - 1)
        f = low * (high / low) ** (t if rising else 1 - t) * (1 + 0.03 * (rng.random() - 0.5))
        grain = mul(fm(f, 0.25, 2.0, 0.8, 0.08), percussive(frames(0.25), 0.002, 0.05))
        mix_into(out, grain, frames(start + t * seconds), 0.18)


def portal_in():
    """Something is drawn into a portal: a whoosh that narrows and rises, sucked in by a falling glimmer."""
    rng = rng_for('portal_in')
    seconds = 1.0
    n = frames(seconds)
    air = bandpass(noise(seconds, rng), lambda i: 300 + 2800 * (i / n) ** 1.6, 2.5)
    env = [math.sin(math.pi * min(1.0, i / (0.85 * n))) ** 1.2 for i in range(n)]
    out = [1.5 * air[i] * env[i] for i in range(n)]
    hum = tone(110, seconds, [(1, 1.0), (2, 0.4), (3, 0.2)], glide_to=330)
    mix_into(out, mul(hum, env), 0, 0.25)
    _shimmer(out, rng, 0.1, 0.7, note_hz('E5'), note_hz('E7'), rising=True)
    return normalize(fade_edges(reverb_mono(out, 0.25)), 0.8)


def portal_out():
    """Something comes out of a portal: a soft pop and a glimmer that tumbles down and widens away."""
    rng = rng_for('portal_out')
    seconds = 1.1
    n = frames(seconds)
    pop = tone(note_hz('A4'), 0.18, [(1, 1.0), (2, 0.3)], glide_to=note_hz('A3'))
    pop = mul(pop, percussive(len(pop), 0.002, 0.04))
    out = silence(seconds)
    mix_into(out, pop, 0, 0.9)
    air = bandpass(noise(seconds, rng), lambda i: 3200 - 2800 * (i / n) ** 0.7, 2.0)
    mix_into(out, mul(air, percussive(n, 0.01, 0.25)), 0, 1.3)
    _shimmer(out, rng, 0.02, 0.6, note_hz('E5'), note_hz('B6'), rising=False)
    return normalize(fade_edges(reverb_mono(out, 0.3)), 0.8)


def sleigh_bells():
    """The sleigh sets off: sleigh bells shaken twice a beat, ringing under a high chime."""
    rng = rng_for('sleigh_bells')
    seconds = 2.4
    out = silence(seconds + 0.6)
    for k in range(16):
        at = k * 0.15 + 0.01 * rng.random()
        for f in (2630, 3310, 4170):
            ring = mul(fm(f * (1 + 0.01 * rng.random()), 0.3, 1.41, 1.5, 0.05), percussive(frames(0.3), 0.001, 0.04))
            mix_into(out, ring, frames(at), 0.16 if k % 2 else 0.24)
        rattle = highpass(noise(0.05, rng), 5000)
        mix_into(out, mul(rattle, percussive(len(rattle), 0.001, 0.01)), frames(at), 0.3)
    for at, name in ((0.0, 'G6'), (0.6, 'E6'), (1.2, 'C6'), (1.8, 'G6')):
        chime = mul(tone(note_hz(name), 0.7, [(1, 1.0), (2.76, 0.2)]), percussive(frames(0.7), 0.002, 0.2))
        mix_into(out, chime, frames(at), 0.4)
    return normalize(fade_edges(reverb_mono(out, 0.25)), 0.8)


def _bubbles(out, rng, start, seconds, count, low, high):
    """Little rising blips of water, scattered over the span."""
    for _ in range(count):
        at = start + seconds * rng.random()
        f = low + (high - low) * rng.random()
        blip = tone(f, 0.08, [(1, 1.0)], glide_to=f * 1.8)
        mix_into(out, mul(blip, percussive(len(blip), 0.003, 0.03)), frames(at), 0.18)


def island_activate():
    """An island lights up: a warm rising arpeggio of bells over a soft swell."""
    rng = rng_for('island_activate')
    out = silence(1.6)
    for k, name in enumerate(('C5', 'E5', 'G5', 'C6')):
        bell = mul(fm(note_hz(name), 1.0, 3.5, 1.2, 0.2), percussive(frames(1.0), 0.002, 0.35))
        mix_into(out, bell, frames(0.09 * k), 0.35)
    swell = bandpass(noise(1.2, rng), lambda i: 500 + 900 * i / frames(1.2), 1.5)
    mix_into(out, mul(swell, [math.sin(math.pi * i / frames(1.2)) for i in range(frames(1.2))]), 0, 0.25)
    return normalize(fade_edges(reverb_mono(out, 0.3)), 0.8)


def island_inactive():
    """An island stays grey: a muffled low knock, twice, falling."""
    out = silence(0.9)
    for at, name in ((0.0, 'D3'), (0.22, 'A2')):
        knock = tone(note_hz(name), 0.35, [(1, 1.0), (2, 0.25)], glide_to=note_hz(name) * 0.9)
        mix_into(out, mul(lowpass(knock, 900), percussive(len(knock), 0.004, 0.09)), frames(at), 0.7)
    return normalize(fade_edges(reverb_mono(out, 0.15)), 0.7)


def badge_light():
    """A badge lights up: a bright sparkle of bells and a shimmering tail."""
    rng = rng_for('badge_light')
    out = silence(1.4)
    for k, name in enumerate(('G5', 'D6', 'G6', 'B6')):
        bell = mul(fm(note_hz(name), 0.8, 2.0, 1.0, 0.15), percussive(frames(0.8), 0.001, 0.25))
        mix_into(out, bell, frames(0.06 * k), 0.3)
    _shimmer(out, rng, 0.2, 0.8, note_hz('E6'), note_hz('E7'), rising=True)
    return normalize(fade_edges(reverb_mono(out, 0.35)), 0.8)


def submarine_surface():
    """The submarine comes up: a deep rumble that rises, water rushing off, bubbles and a horn at the top."""
    rng = rng_for('submarine_surface')
    seconds = 2.6
    n = frames(seconds)
    out = silence(seconds + 0.4)
    rumble = tone(45, seconds, [(1, 1.0), (2, 0.5), (3, 0.2)], glide_to=70)
    mix_into(out, mul(rumble, [min(1.0, i / (0.4 * n)) * (1 - 0.6 * i / n) for i in range(n)]), 0, 0.5)
    rush = bandpass(noise(seconds, rng), lambda i: 400 + 1800 * (i / n), 1.2)
    mix_into(out, mul(rush, [(i / n) ** 2 for i in range(n)]), 0, 0.9)
    _bubbles(out, rng, 0.2, 2.0, 40, 300, 900)
    horn = mul(tone(note_hz('A2'), 0.8, [(1, 1.0), (2, 0.6), (3, 0.3), (4, 0.15)]), adsr(frames(0.8), 0.05, 0.1, 0.8, 0.3))
    mix_into(out, lowpass(horn, 1400), frames(2.0), 0.5)
    return normalize(fade_edges(reverb_mono(out, 0.3)), 0.8)


def aqua_reveal():
    """The sea over the underwater region clears: a long watery swell full of bubbles, rising to a soft chime."""
    rng = rng_for('aqua_reveal')
    seconds = 3.2
    n = frames(seconds)
    out = silence(seconds + 0.8)
    swell = bandpass(noise(seconds, rng), lambda i: 250 + 700 * (i / n), 1.0)
    mix_into(out, mul(swell, [math.sin(math.pi * i / n) for i in range(n)]), 0, 0.9)
    _bubbles(out, rng, 0.1, 3.0, 70, 350, 1200)
    for k, name in enumerate(('E5', 'B5', 'E6')):
        chime = mul(fm(note_hz(name), 1.0, 3.0, 0.9, 0.2), percussive(frames(1.0), 0.002, 0.35))
        mix_into(out, chime, frames(seconds - 0.4 + 0.12 * k), 0.25)
    return normalize(fade_edges(reverb_mono(out, 0.35)), 0.8)


def logo():
    """The intro's logo appears: a rising arpeggio of soft bells over a held chord, a glimmer on top."""
    rng = rng_for('logo')
    seconds = 2.6
    out = silence(seconds + 0.8)
    for k, name in enumerate(('C5', 'E5', 'G5', 'C6', 'E6')):
        bell = mul(fm(note_hz(name), 0.9, 2.0, 0.6, 0.25), percussive(frames(0.9), 0.004, 0.35))
        mix_into(out, bell, frames(0.12 * k), 0.32)
    for name in ('C4', 'G4', 'E5'):
        pad = mul(tone(note_hz(name), seconds, [(1, 1.0), (2, 0.25)]),
                  [math.sin(math.pi * i / frames(seconds)) ** 2 for i in range(frames(seconds))])
        mix_into(out, pad, frames(0.1), 0.12)
    _shimmer(out, rng, 0.7, 0.9, note_hz('G6'), note_hz('E7'), rising=True)
    return normalize(fade_edges(reverb_mono(out, 0.35)), 0.7)


ALL = {
    'logo': logo,
    'portal_in': portal_in,
    'portal_out': portal_out,
    'sleigh_bells': sleigh_bells,
    'island_activate': island_activate,
    'island_inactive': island_inactive,
    'badge_light': badge_light,
    'submarine_surface': submarine_surface,
    'aqua_reveal': aqua_reveal,
}

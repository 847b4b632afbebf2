"""The game's sound effects, each a function that returns a mono signal. Loops are cut seamlessly."""
import math

from synth import (RATE, TAU, adsr, bandpass, concat, fade_edges, fm, frames, gain, highpass, loop_seamless,
                   lowpass, mix_into, mul, noise, normalize, note_hz, percussive, pluck, reverb_mono, rng_for,
                   saturate, silence, tone)


def _engine_hum(name, base_hz, blade_hz, harmonics, rumble, whine_hz, whine, loop_seconds=2.0):
    """A propeller engine: a buzzing fundamental whose loudness beats with the blades, a rumble of filtered noise,
    and a faint turbine whine. Every periodic part fits a whole number of cycles into the loop."""
    rng = rng_for(name)
    total = loop_seconds + 0.25
    n = frames(total)

    def whole(hz):
        return round(hz * loop_seconds) / loop_seconds

    f0, blades, wf = whole(base_hz), whole(blade_hz), whole(whine_hz)
    buzz = tone(f0, total, harmonics)
    out = [0.0] * n
    sin = math.sin
    for i in range(n):
        t = i / RATE
        beat = 0.75 + 0.25 * sin(TAU * blades * t)
        out[i] = buzz[i] * beat + whine * sin(TAU * wf * t) * (0.8 + 0.2 * sin(TAU * 0.5 * t))
    body = lowpass(noise(total, rng), 380)
    body = lowpass(body, 380)
    air = bandpass(noise(total, rng), 1400, 1.2)
    for i in range(n):
        out[i] += rumble * (6 * body[i] + 0.25 * air[i])
    out = lowpass(out, 2600)
    return normalize(loop_seamless(out, loop_seconds, 0.25), 0.8)


def engine_light():
    return _engine_hum('engine_light', 118, 23, [(1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (6, 0.08)],
                       rumble=0.35, whine_hz=1180, whine=0.03)


def engine_heavy():
    return _engine_hum('engine_heavy', 74, 15,
                       [(1, 1.0), (2, 0.7), (3, 0.5), (4, 0.35), (5, 0.22), (6, 0.15), (7, 0.1), (8, 0.07)],
                       rumble=0.55, whine_hz=1620, whine=0.05)


def takeoff():
    """The engine spools up while the air rushes past, rising and fading into the distance."""
    rng = rng_for('takeoff')
    seconds = 2.6
    n = frames(seconds)
    engine = tone(95, seconds, [(1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15)], glide_to=210)
    rush = bandpass(noise(seconds, rng), lambda i: 400 + 2600 * (i / n) ** 1.4, 1.5)
    env = [min(1.0, (i / n) / 0.3) * (1 - i / n) ** 1.2 for i in range(n)]
    out = [(0.55 * engine[i] + 1.6 * rush[i]) * env[i] for i in range(n)]
    return normalize(fade_edges(reverb_mono(lowpass(out, 3200), 0.25)), 0.85)


def landing():
    """Coming in: the engine winds down, the air settles, and the wheels touch with a soft double chirp."""
    rng = rng_for('landing')
    seconds = 2.2
    n = frames(seconds)
    engine = tone(200, seconds, [(1, 1.0), (2, 0.45), (3, 0.25), (4, 0.12)], glide_to=90)
    rush = bandpass(noise(seconds, rng), lambda i: 2200 - 1700 * (i / n), 1.4)
    env = [min(1.0, (i / n) / 0.15) * (1 - i / n) ** 0.8 for i in range(n)]
    out = [(0.5 * engine[i] + 1.3 * rush[i]) * env[i] for i in range(n)]
    for at, g in ((1.05, 0.7), (1.22, 0.45)):
        chirp = bandpass(noise(0.09, rng), 2600, 3.0)
        chirp = mul(chirp, percussive(len(chirp), 0.002, 0.025))
        thump = mul(tone(85, 0.12, [(1, 1.0), (2, 0.3)], glide_to=55), percussive(frames(0.12), 0.002, 0.04))
        mix_into(out, chirp, frames(at), 2.2 * g)
        mix_into(out, thump, frames(at), 0.9 * g)
    return normalize(fade_edges(reverb_mono(lowpass(out, 4000), 0.2)), 0.85)


def boarding():
    """A round wooden blip; the game plays it higher for every seat that fills."""
    seconds = 0.22
    n = frames(seconds)
    f = note_hz('E5')
    body = tone(f, seconds, [(1, 1.0), (2, 0.25)], glide_to=f * 1.06)
    knock = tone(f * 4.0, seconds, [(1, 1.0)])
    out = [body[i] * math.exp(-i / (0.07 * RATE)) + 0.35 * knock[i] * math.exp(-i / (0.012 * RATE))
           for i in range(n)]
    return normalize(fade_edges(out, 0.001, 0.02), 0.85)


def _bell(freq, seconds, brightness=2.5):
    return mul(fm(freq, seconds, 3.5, brightness, 0.25), percussive(frames(seconds), 0.002, seconds / 3.5))


def _chime(freq, seconds):
    """A soft glockenspiel tone: a pure partial with a bright, quickly fading ring above it."""
    n = frames(seconds)
    partials = tone(freq, seconds, [(1, 1.0), (2.76, 0.3), (5.4, 0.12)])
    env = percussive(n, 0.002, seconds / 4)
    ring = percussive(n, 0.001, 0.05)
    pure = tone(freq, seconds, [(1, 1.0)])
    return [(pure[i] * env[i] + 0.5 * partials[i] * ring[i]) for i in range(n)]


def delivery():
    """A passenger arrives: two bright chimes a fifth apart."""
    out = silence(0.9)
    mix_into(out, _chime(note_hz('E6'), 0.6), 0)
    mix_into(out, _chime(note_hz('B6'), 0.6), frames(0.09), 0.8)
    return normalize(fade_edges(reverb_mono(out, 0.18)), 0.85)


def coin():
    """The coin: two quick notes, a fourth up, with a metallic edge."""
    out = silence(0.45)
    for at, name, g in ((0.0, 'B5', 0.7), (0.065, 'E6', 1.0)):
        f = note_hz(name)
        seconds = 0.38 - at
        n = frames(seconds)
        body = tone(f, seconds, [(1, 1.0), (3, 0.18), (5, 0.06)])
        shine = fm(f * 2, seconds, 1.41, 1.2, 0.05)
        env = percussive(n, 0.001, 0.09 if at else 0.03)
        mix_into(out, [(body[i] + 0.25 * shine[i]) * env[i] for i in range(n)], frames(at), g)
    return normalize(fade_edges(out), 0.85)


def coin_count_loop():
    """Coins counted up quickly: twelve small ticks a second, pitches walking up and down, one second round."""
    out = [0.0] * frames(1.0)
    steps = ['E6', 'G6', 'A6', 'G6', 'B6', 'A6', 'E6', 'G6', 'A6', 'B6', 'A6', 'G6']
    for k, name in enumerate(steps):
        f = note_hz(name)
        seconds = 0.16
        n = frames(seconds)
        body = tone(f, seconds, [(1, 1.0), (3, 0.12)])
        env = percussive(n, 0.001, 0.03)
        mix_into(out, [body[i] * env[i] for i in range(n)], frames(k / 12), 0.8 if k % 2 else 1.0, wrap=True)
    return normalize(out, 0.8)


def coin_count_end():
    """The count arrives: a ringing three-note sparkle."""
    out = silence(0.9)
    for k, name in enumerate(('E6', 'G#6', 'B6')):
        mix_into(out, _chime(note_hz(name), 0.8 - 0.05 * k), frames(0.05 * k), 0.9)
    return normalize(fade_edges(reverb_mono(out, 0.2)), 0.85)


def snap():
    """A route clicks onto an airport: a tight click and a short rising blip."""
    rng = rng_for('snap')
    seconds = 0.16
    n = frames(seconds)
    click = highpass(noise(seconds, rng), 2500)
    blip = tone(note_hz('A5'), seconds, [(1, 1.0), (2, 0.2)], glide_to=note_hz('E6'))
    out = [0.5 * click[i] * math.exp(-i / (0.003 * RATE)) + blip[i] * math.exp(-i / (0.045 * RATE))
           for i in range(n)]
    return normalize(fade_edges(out, 0.0005, 0.02), 0.85)


def crash():
    """Two airplanes meet: a crunch of bent metal, rattles, and a falling groan."""
    rng = rng_for('crash')
    seconds = 1.4
    n = frames(seconds)
    crunch = bandpass(noise(seconds, rng), 900, 0.8)
    crunch = mul(crunch, percussive(n, 0.002, 0.18))
    out = list(crunch)
    # Metal: inharmonic partials that ring and bend down.
    for f, g, d in ((523, 0.35, 0.35), (811, 0.25, 0.25), (1297, 0.18, 0.18), (1933, 0.1, 0.12)):
        ring = tone(f, seconds, [(1, 1.0)], glide_to=f * 0.82)
        mix_into(out, mul(ring, percussive(n, 0.001, d)), 0, g)
    # Rattling debris.
    for k in range(14):
        at = 0.05 + rng.random() * 0.9
        bit = bandpass(noise(0.05, rng), 1500 + rng.random() * 2500, 4.0)
        mix_into(out, mul(bit, percussive(len(bit), 0.001, 0.012)), frames(at), 1.2 * (1 - at) ** 1.5)
    groan = tone(140, seconds, [(1, 1.0), (2, 0.5), (3, 0.3)], glide_to=60)
    mix_into(out, mul(groan, percussive(n, 0.02, 0.4)), 0, 0.35)
    return normalize(fade_edges(reverb_mono(saturate(out, 1.3), 0.25)), 0.9)


def explosion():
    """A boom: a deep falling thud under a roar of noise that rolls away, with crackles in its tail."""
    rng = rng_for('explosion')
    seconds = 2.4
    n = frames(seconds)
    roar = lowpass(noise(seconds, rng), lambda i: 200 + 3000 * math.exp(-i / (0.15 * RATE)))
    roar = lowpass(roar, 1800)
    roar = mul(roar, percussive(n, 0.004, 0.45))
    thud = tone(75, seconds, [(1, 1.0), (2, 0.2)], glide_to=28)
    thud = mul(thud, percussive(n, 0.003, 0.35))
    out = [2.6 * roar[i] + 0.9 * thud[i] for i in range(n)]
    for k in range(24):
        at = 0.1 + rng.random() * 1.6
        pop = highpass(noise(0.02, rng), 1800)
        mix_into(out, mul(pop, percussive(len(pop), 0.0005, 0.004)), frames(at), 0.5 * (1 - at / 2))
    return normalize(fade_edges(reverb_mono(saturate(out, 1.8), 0.3, 0.78)), 0.9)


def announcement():
    """The airport's call for freight: a warm three-note ding-dong-ding on soft bells."""
    out = silence(2.2)
    for k, (name, at) in enumerate((('C5', 0.0), ('E5', 0.32), ('G5', 0.64))):
        f = note_hz(name)
        seconds = 1.5
        n = frames(seconds)
        body = fm(f, seconds, 1.0, 1.6, 0.4)
        pure = tone(f, seconds, [(1, 1.0), (2, 0.15)])
        env = percussive(n, 0.004, 0.5)
        mix_into(out, [(0.45 * body[i] + 0.7 * pure[i]) * env[i] for i in range(n)], frames(at), 0.9)
    return normalize(fade_edges(reverb_mono(out, 0.3)), 0.85)


def click():
    """An interface button: a short, soft wooden tick."""
    rng = rng_for('click')
    seconds = 0.06
    n = frames(seconds)
    tick = tone(1750, seconds, [(1, 1.0), (2.3, 0.3)])
    grit = bandpass(noise(seconds, rng), 3500, 2.0)
    out = [tick[i] * math.exp(-i / (0.008 * RATE)) + 0.6 * grit[i] * math.exp(-i / (0.002 * RATE)) for i in range(n)]
    return normalize(fade_edges(out, 0.0003, 0.01), 0.8)


def hat_pop():
    """A hat pops into place: a cork-like pop that springs upward."""
    rng = rng_for('hat_pop')
    seconds = 0.25
    n = frames(seconds)
    body = tone(320, seconds, [(1, 1.0), (2, 0.3)], glide_to=980)
    puff = bandpass(noise(seconds, rng), 1200, 1.5)
    out = [body[i] * math.exp(-i / (0.05 * RATE)) + 0.4 * puff[i] * math.exp(-i / (0.01 * RATE)) for i in range(n)]
    return normalize(fade_edges(out, 0.001, 0.03), 0.85)


def star_pop():
    """A star lights up: a quick upward sparkle of bells."""
    out = silence(0.9)
    for k, name in enumerate(('E6', 'B6', 'E7', 'G#7')):
        mix_into(out, _bell(note_hz(name), 0.55, 1.4), frames(0.035 * k), 0.8 - 0.12 * k)
    return normalize(fade_edges(reverb_mono(out, 0.25)), 0.85)


def wipe():
    """The screen wipe between scenes: a soft breath of air that rises and falls."""
    rng = rng_for('wipe')
    seconds = 0.7
    n = frames(seconds)
    center = lambda i: 500 + 2500 * math.sin(math.pi * i / n)
    air = bandpass(noise(seconds, rng), center, 1.2)
    out = [air[i] * math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    return normalize(fade_edges(out), 0.75)


def check():
    """Every passenger is on board: a bright rising pair of chimes, quick and light."""
    out = silence(0.6)
    mix_into(out, _chime(note_hz('G6'), 0.4), 0, 0.8)
    mix_into(out, _chime(note_hz('D7'), 0.45), frames(0.07))
    return normalize(fade_edges(reverb_mono(out, 0.12)), 0.8)


def fireworks():
    """A model for sale is bought: rockets whistle up and burst into crackling sparks, three of them."""
    rng = rng_for('fireworks')
    out = silence(2.6)
    for k, (at, pitch) in enumerate(((0.0, 1.0), (0.35, 1.2), (0.7, 0.9))):
        rise = 0.45
        whistle = mul(tone(1500 * pitch, rise, [(1, 1.0), (2, 0.2)], glide_to=2600 * pitch), adsr(frames(rise), 0.05, 0.1, 0.8, 0.1))
        mix_into(out, whistle, frames(at), 0.25)
        burst_at = at + rise
        bang = mul(lowpass(noise(0.6, rng), 900), percussive(frames(0.6), 0.002, 0.12))
        mix_into(out, bang, frames(burst_at), 1.1)
        for c in range(30):
            spark_at = burst_at + 0.05 + rng.random() * 0.9
            crack = highpass(noise(0.01, rng), 3000)
            mix_into(out, mul(crack, percussive(len(crack), 0.0005, 0.003)), frames(spark_at),
                      0.35 * (1 - (spark_at - burst_at) / 1.1))
    return normalize(fade_edges(reverb_mono(out, 0.3, 0.75)), 0.85)


def upgrade():
    """The airport grows a stage: a soft whoosh of smoke and a rising fanfare of bells."""
    rng = rng_for('upgrade')
    seconds = 1.8
    n = frames(seconds)
    air = bandpass(noise(seconds, rng), lambda i: 300 + 1800 * math.exp(-i / (0.4 * RATE)), 1.0)
    out = mul(air, percussive(n, 0.02, 0.35))
    for k, name in enumerate(('C5', 'E5', 'G5', 'C6')):
        mix_into(out, _bell(note_hz(name), 1.0, 1.8), frames(0.25 + 0.11 * k), 0.7)
    return normalize(fade_edges(reverb_mono(out, 0.3)), 0.85)


def appear():
    """A new model appears in the hangar: a puff and a bright pop."""
    rng = rng_for('appear')
    seconds = 0.6
    n = frames(seconds)
    puff = mul(bandpass(noise(seconds, rng), 900, 1.2), percussive(n, 0.005, 0.12))
    pop = mul(tone(520, seconds, [(1, 1.0), (2, 0.3)], glide_to=1300), percussive(n, 0.002, 0.08))
    out = [puff[i] + 0.6 * pop[i] for i in range(n)]
    return normalize(fade_edges(reverb_mono(out, 0.2)), 0.85)


def distress():
    """An airplane in trouble: two short square-ish beeps a tritone apart, urgent but not harsh."""
    out = silence(0.5)
    for at, name in ((0.0, 'A5'), (0.16, 'D#6')):
        seconds = 0.12
        n = frames(seconds)
        beep = tone(note_hz(name), seconds, [(1, 1.0), (3, 0.3), (5, 0.12)])
        mix_into(out, mul(beep, adsr(n, 0.004, 0.02, 0.8, 0.03)), frames(at))
    return normalize(fade_edges(lowpass(out, 5000)), 0.8)


def warning():
    """A freight route is announced: a low falling two-tone horn."""
    out = silence(1.1)
    for at, name in ((0.0, 'E4'), (0.38, 'B3')):
        seconds = 0.42
        n = frames(seconds)
        horn = saturate(tone(note_hz(name), seconds, [(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)]), 1.4)
        mix_into(out, mul(horn, adsr(n, 0.02, 0.06, 0.75, 0.12)), frames(at))
    return normalize(fade_edges(reverb_mono(lowpass(out, 2500), 0.2)), 0.8)


def tornado():
    """A tornado takes an airplane: a howl of wind that swells, whirls and dies away."""
    rng = rng_for('tornado')
    seconds = 2.6
    n = frames(seconds)
    wind = bandpass(noise(seconds, rng), lambda i: 500 + 350 * math.sin(TAU * 1.7 * i / RATE), 1.5)
    body = lowpass(noise(seconds, rng), 240)
    env = adsr(n, 0.5, 0.4, 0.8, 1.0)
    out = [(1.6 * wind[i] + 3.5 * body[i]) * env[i] * (0.75 + 0.25 * math.sin(TAU * 3.1 * i / RATE))
           for i in range(n)]
    return normalize(fade_edges(reverb_mono(out, 0.25)), 0.85)


def tesla_charge():
    """A Tesla coil charging: an electric hum that rises in pitch with a crackle over it."""
    rng = rng_for('tesla_charge')
    seconds = 2.0
    n = frames(seconds)
    hum = tone(90, seconds, [(1, 1.0), (2, 0.6), (3, 0.45), (5, 0.3), (7, 0.2)], glide_to=240)
    out = mul(hum, adsr(n, 0.3, 0.2, 0.9, 0.15))
    for k in range(40):
        at = rng.random() * seconds * 0.95
        spark = highpass(noise(0.012, rng), 2500)
        mix_into(out, mul(spark, percussive(len(spark), 0.0005, 0.003)), frames(at), 0.6 * at / seconds)
    return normalize(fade_edges(saturate(out, 1.6)), 0.8)


def tesla_fire():
    """The coil discharges: a sharp electric snap and a zap that sweeps down."""
    rng = rng_for('tesla_fire')
    seconds = 1.0
    n = frames(seconds)
    snap = mul(highpass(noise(seconds, rng), 1200), percussive(n, 0.001, 0.05))
    zap = mul(fm(1400, seconds, 1.41, 6.0, 3.0), percussive(n, 0.002, 0.3))
    sweep = mul(tone(900, seconds, [(1, 1.0), (3, 0.4)], glide_to=120), percussive(n, 0.002, 0.25))
    out = [1.5 * snap[i] + 0.6 * zap[i] + 0.5 * sweep[i] for i in range(n)]
    return normalize(fade_edges(reverb_mono(saturate(out, 1.5), 0.2)), 0.85)


def lava_blob():
    """A lava blob bursts free: a deep bubbling blurp."""
    rng = rng_for('lava_blob')
    seconds = 0.9
    n = frames(seconds)
    out = silence(seconds)
    for k in range(5):
        at = 0.02 + 0.12 * k + 0.04 * rng.random()
        f = 110 + 70 * rng.random()
        bubble = tone(f, 0.25, [(1, 1.0), (2, 0.3)], glide_to=f * 2.2)
        mix_into(out, mul(bubble, percussive(len(bubble), 0.005, 0.08)), frames(at), 1 - 0.15 * k)
    rumble = mul(lowpass(noise(seconds, rng), 150), percussive(n, 0.01, 0.4))
    mix_into(out, rumble, 0, 4.0)
    return normalize(fade_edges(lowpass(out, 2200)), 0.85)


def thunder():
    """Thunder from a storm cloud: a crack, then a long rolling rumble."""
    rng = rng_for('thunder')
    seconds = 3.2
    n = frames(seconds)
    crack = mul(bandpass(noise(seconds, rng), 2000, 0.7), percussive(n, 0.001, 0.08))
    roll = lowpass(lowpass(noise(seconds, rng), 180), 180)
    env = adsr(n, 0.05, 0.6, 0.55, 2.0)
    out = [2.0 * crack[i] + 9.0 * roll[i] * env[i] * (0.7 + 0.3 * math.sin(TAU * 2.3 * i / RATE))
           for i in range(n)]
    return normalize(fade_edges(reverb_mono(saturate(out, 1.4), 0.35, 0.85)), 0.9)


def region_unlock():
    """A region opens on the map: a warm rising arpeggio over a soft swell, ending on a bright chord."""
    out = silence(2.2)
    swell = mul(tone(note_hz('C4'), 1.6, [(1, 1.0), (2, 0.35), (3, 0.12)]), adsr(frames(1.6), 0.6, 0.3, 0.6, 0.7))
    mix_into(out, lowpass(swell, 1800), 0, 0.35)
    for k, name in enumerate(('C5', 'E5', 'G5', 'C6', 'E6')):
        mix_into(out, _bell(note_hz(name), 0.9, 2.0), frames(0.11 * k), 0.75)
    for name in ('G6', 'C7'):
        mix_into(out, _chime(note_hz(name), 0.9), frames(0.6), 0.5)
    return normalize(fade_edges(reverb_mono(out, 0.3)), 0.85)


def level_pop():
    """A level's button pops up on the map: a short round bubble with a little upward lift."""
    seconds = 0.16
    n = frames(seconds)
    bubble = tone(note_hz('A5'), seconds, [(1, 1.0), (2, 0.2)], glide_to=note_hz('E6'))
    out = mul(bubble, percussive(n, 0.003, 0.05))
    return normalize(fade_edges(lowpass(out, 6000)), 0.6)


ALL = {
    'engine_light': engine_light,
    'engine_heavy': engine_heavy,
    'takeoff': takeoff,
    'landing': landing,
    'boarding': boarding,
    'delivery': delivery,
    'coin': coin,
    'coin_count_loop': coin_count_loop,
    'coin_count_end': coin_count_end,
    'snap': snap,
    'crash': crash,
    'explosion': explosion,
    'announcement': announcement,
    'click': click,
    'hat_pop': hat_pop,
    'star_pop': star_pop,
    'check': check,
    'fireworks': fireworks,
    'upgrade': upgrade,
    'appear': appear,
    'distress': distress,
    'warning': warning,
    'wipe': wipe,
    'tornado': tornado,
    'tesla_charge': tesla_charge,
    'tesla_fire': tesla_fire,
    'lava_blob': lava_blob,
    'thunder': thunder,
    'region_unlock': region_unlock,
    'level_pop': level_pop,
}

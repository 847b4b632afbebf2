#!/usr/bin/env python3
"""Writes the game's sounds into content/sounds/: effects as 16-bit WAV, music and jingles as Ogg Vorbis.

Every sound is synthesised here from scratch (tools/sounds/), so the files are ours. Developers run this by hand
after changing a sound; the build does not. Needs Python 3 and, for the music, oggenc (Debian: vorbis-tools).

    tools/make-sounds.py            # everything
    tools/make-sounds.py coin wipe  # only these
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, 'sounds'))

import effects  # noqa: E402
import music  # noqa: E402
import pieces  # noqa: E402
from synth import write_wav  # noqa: E402

OUT = os.path.join(os.path.dirname(HERE), 'content', 'sounds')
OGG_QUALITY = '4'


def main(names):
    wanted = set(names) if names else None
    known = set(effects.ALL) | set(music.ALL) | set(pieces.ALL)
    unknown = sorted((wanted or set()) - known)
    if unknown:
        sys.exit('unknown sound: %s (known: %s)' % (', '.join(unknown), ', '.join(sorted(known))))
    needs_ogg = wanted is None or wanted & set(music.ALL)
    oggenc = shutil.which('oggenc')
    if needs_ogg and not oggenc:
        sys.exit('oggenc not found: install vorbis-tools')
    os.makedirs(OUT, exist_ok=True)

    for name, make in {**effects.ALL, **pieces.ALL}.items():
        if wanted is None or name in wanted:
            started = time.time()
            write_wav(os.path.join(OUT, name + '.wav'), make())
            print('%-16s wav  %5.1f s' % (name, time.time() - started))

    for name, make in music.ALL.items():
        if wanted is None or name in wanted:
            started = time.time()
            left, right = make()
            with tempfile.TemporaryDirectory() as tmp:
                wav = os.path.join(tmp, name + '.wav')
                write_wav(wav, left, right)
                # Fixed serial number: the same music makes the same file.
                subprocess.run([oggenc, '-Q', '-q', OGG_QUALITY, '--serial', '1', '-o',
                                os.path.join(OUT, name + '.ogg'), wav], check=True)
            print('%-16s ogg  %5.1f s' % (name, time.time() - started))


if __name__ == '__main__':
    main(sys.argv[1:])

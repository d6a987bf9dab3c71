#!/usr/bin/env python3
"""The release's version and date agree wherever a release states them.

Usage: metadata_agrees.py VERSION EPOCH CHANGELOG[.gz] METAINFO [MANUAL_PAGE...]

The changelog, read by Debian's own dpkg-parsechangelog, has VERSION as its latest entry, dated on EPOCH's
day (UTC); the AppStream metadata holds one release per changelog entry, in the same order, each with its
entry's version and the day its date names; each manual page's header names VERSION.
"""
import datetime
import email.utils
import gzip
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

version, epoch, changelog, metainfo, *manual_pages = sys.argv[1:]
release_day = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc).date().isoformat()
failures = []

text = (gzip.open if changelog.endswith('.gz') else open)(changelog, 'rb').read()
with tempfile.NamedTemporaryFile(suffix='.changelog') as copy:
    copy.write(text)
    copy.flush()
    parsed = subprocess.run(['dpkg-parsechangelog', '--file', copy.name, '--all', '--format', 'rfc822'],
                            check=True, capture_output=True, text=True).stdout
entries = []
for stanza in parsed.strip().split('\n\n'):
    fields = dict(line.split(': ', 1) for line in stanza.splitlines() if not line.startswith(' ') and ': ' in line)
    # The day as the entry writes it, in its own time zone, as AppStream's history gives it.
    year, month, day = email.utils.parsedate_tz(fields['Date'])[:3]
    entries.append((fields['Version'], f'{year:04}-{month:02}-{day:02}'))

if entries[0] != (version, release_day):
    failures.append(f'the changelog\'s latest entry is {entries[0]}, the release is {(version, release_day)}')
releases = [(release.get('version'), release.get('date'))
            for release in ElementTree.parse(metainfo).getroot().iterfind('releases/release')]
if releases != entries:
    failures.append(f'the AppStream history is {releases}, the changelog\'s {entries}')
for page in manual_pages:
    header = next(line for line in open(page, encoding='utf-8') if line.startswith('.TH '))
    if f'"Doublonix {version}"' not in header:
        failures.append(f'{page}: its header, {header.strip()}, does not name version {version}')

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)

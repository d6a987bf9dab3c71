#!/usr/bin/env python3
"""The release's version and date agree wherever a release states them.

Usage: metadata_agrees.py VERSION EPOCH CHANGELOG[.gz] FRENCH_NOTES METAINFO [MANUAL_PAGE...]

The changelog, read by Debian's own dpkg-parsechangelog, has VERSION as its latest entry, dated on EPOCH's
day (UTC); the AppStream metadata holds one release per changelog entry, in the same order, each with its
entry's version and the day its date names, and as its notes the entry's items, each followed by its
French from FRENCH_NOTES; each manual page's header names VERSION.
"""
import datetime
import email.utils
import gzip
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

version, epoch, changelog, french_notes, metainfo, *manual_pages = sys.argv[1:]
release_day = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc).date().isoformat()
failures = []

text = (gzip.open if changelog.endswith('.gz') else open)(changelog, 'rb').read()
with tempfile.NamedTemporaryFile(suffix='.changelog') as copy:
    copy.write(text)
    copy.flush()
    parsed = subprocess.run(['dpkg-parsechangelog', '--file', copy.name, '--all', '--format', 'rfc822'],
                            check=True, capture_output=True, text=True).stdout


def items(lines):
    """The items of a list of changes: each "* " line and the indented lines that go on with it, as one text."""
    found = []
    for line in lines:
        if line.lstrip().startswith('* '):
            found.append(line.lstrip()[2:])
        elif found and line.strip() and line.strip() != '.':
            found[-1] += ' ' + line.strip()
    return found


entries = []
english = []
for stanza in parsed.strip().split('\n\n'):
    fields = dict(line.split(': ', 1) for line in stanza.splitlines() if not line.startswith(' ') and ': ' in line)
    # The day as the entry writes it, in its own time zone, as AppStream's history gives it.
    year, month, day = email.utils.parsedate_tz(fields['Date'])[:3]
    entries.append((fields['Version'], f'{year:04}-{month:02}-{day:02}'))
    # The field's first line is the entry's heading, its items follow.
    changes = stanza.split('\nChanges:\n', 1)[1].split('\n')
    english.append(items(line for line in changes[1:] if line.startswith(' ')))

# The French notes: each entry's heading, "doublonix (VERSION)", then its items.
french = {}
for heading, body in re.findall(r'^doublonix \(([^)\n]+)\)\n(.*?)(?=^doublonix \(|\Z)',
                                open(french_notes, encoding='utf-8').read(), re.MULTILINE | re.DOTALL):
    french[heading] = items(body.splitlines())

if entries[0] != (version, release_day):
    failures.append(f'the changelog\'s latest entry is {entries[0]}, the release is {(version, release_day)}')
language = '{http://www.w3.org/XML/1998/namespace}lang'
history = list(ElementTree.parse(metainfo).getroot().iterfind('releases/release'))
releases = [(release.get('version'), release.get('date')) for release in history]
if releases != entries:
    failures.append(f'the AppStream history is {releases}, the changelog\'s {entries}')
for release, (entry_version, _), entry_items in zip(history, entries, english):
    notes = [(item.get(language), item.text) for item in release.iterfind('description/ul/li')]
    translated = [pair for item, french_item in zip(entry_items, french.get(entry_version, []))
                  for pair in ((None, item), ('fr', french_item))]
    if entry_version not in french or len(french[entry_version]) != len(entry_items) or notes != translated:
        failures.append(f'the notes of release {entry_version} are {notes}, where the changelog\'s items and '
                        f'their French are {translated}')
for page in manual_pages:
    header = next(line for line in open(page, encoding='utf-8') if line.startswith('.TH '))
    if f'"Doublonix {version}"' not in header:
        failures.append(f'{page}: its header, {header.strip()}, does not name version {version}')

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)

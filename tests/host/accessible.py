"""Reads the real window through the accessibility tree (AT-SPI), for the window tests.

Usage: accessible.py <pid> title <text>   waits until the page's document is titled <text>
       accessible.py <pid> titled <start> waits for a title that begins so, prints it
       accessible.py <pid> menu           waits for a shown context menu, prints its entries
       accessible.py <pid> choose <entry> presses the entry of the shown context menu
       accessible.py <pid> alert          waits for a shown message box, prints its texts
       accessible.py <pid> row <entry>    waits for a shown row of the host's drop-down list,
                                          prints its centre on the screen as "x y"
       accessible.py <pid> shown [s]      waits for a shown row of that list
       accessible.py <pid> gone [s]       waits until no row of that list is shown
Each wait ends after $HANG_BOUND seconds (tests/support/xvfb.sh; or [s] seconds) with exit code 1 and what was seen
last on the error stream.
"""
import os
import sys
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

DEADLINE = int(os.environ['HANG_BOUND'])


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def nodes(node):
    """Every node below `node`, depth first; nodes that vanish while read are skipped."""
    try:
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except gi.repository.GLib.Error:
        return
    for child in children:
        if child is None:
            continue
        yield child
        yield from nodes(child)


def role(node):
    try:
        return node.get_role_name()
    except gi.repository.GLib.Error:
        return ''


def showing(node):
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except gi.repository.GLib.Error:
        return False


def document_title(app):
    return next((n.get_name() for n in nodes(app) if role(n) == 'document web'), None)


def menu_items(app):
    """The entries of the shown menus that are not a select element's list."""
    menus = [n for n in nodes(app) if role(n) == 'menu' and showing(n) and role(n.get_parent()) == 'window']
    items = [menu.get_child_at_index(i) for menu in menus for i in range(menu.get_child_count())]
    return [item for item in items if item is not None and role(item).endswith('menu item')]


def list_rows(app):
    """The rows of the shown drop-down list that the host draws: cells of a table."""
    return [n for n in nodes(app) if role(n) == 'table cell' and showing(n)]


def centre(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return f'{box.x + box.width // 2} {box.y + box.height // 2}'


def alert_texts(app):
    alerts = [n for n in nodes(app) if role(n) == 'alert' and showing(n)]
    return [n.get_name() for alert in alerts for n in nodes(alert) if role(n) == 'label']


def wait(pid, probe, done, deadline=DEADLINE):
    seen = None
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        app = application(pid)
        if app is not None:
            seen = probe(app)
            if done(seen):
                return seen
        time.sleep(0.1)
    print(f'gave up; last seen: {seen!r}', file=sys.stderr)
    sys.exit(1)


def main(pid, command, *args):
    pid = int(pid)
    if command == 'title':
        wait(pid, document_title, lambda title: title == args[0])
    elif command == 'titled':
        print(wait(pid, document_title, lambda title: (title or '').startswith(args[0])))
    elif command == 'menu':
        items = wait(pid, menu_items, bool)
        print('\n'.join(item.get_name() for item in items))
    elif command == 'choose':
        items = wait(pid, menu_items, lambda items: any(i.get_name() == args[0] for i in items))
        item = next(i for i in items if i.get_name() == args[0])
        item.do_action(0)
    elif command == 'row':
        rows = wait(pid, list_rows, lambda rows: any(r.get_name() == args[0] for r in rows))
        print(centre(next(r for r in rows if r.get_name() == args[0])))
    elif command == 'shown':
        wait(pid, list_rows, bool, *map(float, args))
    elif command == 'gone':
        wait(pid, list_rows, lambda rows: not rows, *map(float, args))
    elif command == 'alert':
        print('\n'.join(wait(pid, alert_texts, bool)))
    else:
        sys.exit(f'unknown command {command}')


if __name__ == '__main__':
    main(*sys.argv[1:])

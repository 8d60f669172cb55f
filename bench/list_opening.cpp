// The time from a click on a drop-down list's element to its list on the screen, observed from
// outside under X: waits until the window shows the element in its colour at the point, moves the
// pointer there, clicks through the X server's test extension, and waits for a new window on the
// screen whose middle shows something else than the screen showed there before the click (a
// list's window is mapped before it is drawn).
// Usage: list_opening <window> <x> <y> <element colour, rrggbb> <seconds>
// Prints {"ms": <click to the drawn list>}, or {"ms": null} when none was drawn within that many
// seconds; fails when the element is not shown within as many seconds (a page of long labels
// takes WebKit tens of seconds before it shows them).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

unsigned long pixelAt(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0UL;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  return pixel;
}

// The viewable windows over the screen.
std::set<Window> shownWindows(Display* display) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  std::set<Window> shown;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      shown.insert(children[i]);
    }
  }
  if (children) XFree(children);
  return shown;
}

// Whether two colours differ by at most 3 in each channel, as one colour does between WebKit's
// CPU and OpenGL painting.
bool near(unsigned long a, unsigned long b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const long channel =
        static_cast<long>((a >> shift) & 0xff) - static_cast<long>((b >> shift) & 0xff);
    if (channel < -3 || channel > 3) return false;
  }
  return true;
}

// A window shown since `before` whose middle differs from the screen's before the click.
bool listDrawn(Display* display, const std::set<Window>& before, XImage* screen) {
  for (Window window : shownWindows(display)) {
    if (before.count(window)) continue;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) continue;
    const int x = attributes.x + attributes.width / 2, y = attributes.y + attributes.height / 2;
    if (x < 0 || y < 0 || x >= screen->width || y >= screen->height) continue;
    if (pixelAt(display, DefaultRootWindow(display), x, y) != (XGetPixel(screen, x, y) & 0xffffff))
      return true;
  }
  return false;
}

void moveTo(Display* display, Window window, int x, int y) {
  int rootX = 0, rootY = 0;
  Window child;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XSync(display, False);
}

void click(Display* display) {
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: list_opening <window> <x> <y> <rrggbb> <seconds>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  const unsigned long colour = std::strtoul(argv[4], nullptr, 16);
  const std::chrono::seconds bound(std::atoi(argv[5]));
  const auto shown = Clock::now() + bound;
  while (!near(pixelAt(display, window, x, y), colour)) {
    if (Clock::now() > shown) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A moment for the page to settle once it shows the element and the pointer is over it.
  moveTo(display, window, x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Window root = DefaultRootWindow(display);
  XWindowAttributes screenSize;
  XGetWindowAttributes(display, root, &screenSize);
  XImage* screen =
      XGetImage(display, root, 0, 0, screenSize.width, screenSize.height, AllPlanes, ZPixmap);
  const std::set<Window> before = shownWindows(display);

  if (!screen) return 1;
  const auto clicked = Clock::now();
  const auto deadline = clicked + bound;
  click(display);
  bool drawn = false;
  while (!(drawn = listDrawn(display, before, screen)) && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
  if (drawn)
    std::printf("{\"ms\": %.0f}\n", ms);
  else
    std::printf("{\"ms\": null}\n");
  XDestroyImage(screen);
  XCloseDisplay(display);
  return 0;
}

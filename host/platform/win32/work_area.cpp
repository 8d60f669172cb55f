#include "host/platform/win32/work_area.h"

#include <algorithm>

namespace varnello::platform {
namespace {

struct Span {
  LONG start, end;
};

Span fit_span(Span frame, Span work, LONG least, bool centre) {
  const LONG room = work.end - work.start;
  const LONG size = std::clamp(frame.end - frame.start, std::min(least, room), room);
  const LONG start = centre ? work.start + (room - size) / 2
                            : std::clamp(frame.start, work.start, work.end - size);
  return {start, start + size};
}

}  // namespace

RECT work_area(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}

SIZE least_within(SIZE least, const RECT& work) {
  return {std::min(least.cx, work.right - work.left), std::min(least.cy, work.bottom - work.top)};
}

bool fits(SIZE size, const RECT& work) {
  return size.cx <= work.right - work.left && size.cy <= work.bottom - work.top;
}

RECT fit_frame(const RECT& frame, const RECT& work, SIZE least, bool centre) {
  const Span x = fit_span({frame.left, frame.right}, {work.left, work.right}, least.cx, centre);
  const Span y = fit_span({frame.top, frame.bottom}, {work.top, work.bottom}, least.cy, centre);
  return {x.start, y.start, x.end, y.end};
}

}  // namespace varnello::platform

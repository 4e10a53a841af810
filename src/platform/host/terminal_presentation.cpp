// SPDX-License-Identifier: MIT
#include "platform/host/terminal_presentation.h"

#include <sys/ioctl.h>

#include <optional>
#include <string>

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_modes.h"
#include "platform/host/terminal_renderer.h"

namespace host {
namespace {

struct Presentation {
  int tty = -1;
  DrawingSurface surface = DrawingSurface::OwnScreen;
  ColourModel model = ColourModel::Colours16;
  std::optional<ScreenRenderer> renderer;
  // On the normal screen: the renderer as it will be after the program,
  // which says what erases the box. Kept here, not on the stack: a frame
  // that large would deepen every call below it for the whole run.
  std::optional<ScreenRenderer> after;
  std::string frame;
  std::string erase;
  ScreenSnapshot snapshot;
};

Presentation& P() {
  static Presentation presentation;
  return presentation;
}

void ApplyTerminalSize() {
  Presentation& p = P();
  winsize size{};
  int width = ScreenColumns, height = ScreenRows;
  if (ioctl(p.tty, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    width = size.ws_col;
    height = size.ws_row;
  }
  p.renderer->Reset(width, height);
}

}  // namespace

void StartPresentation(int tty, const TerminalTraits& traits) {
  Presentation& p = P();
  p.tty = tty;
  p.model = ModelFor(traits);
  p.surface =
      traits.strings.smcup.empty() ? DrawingSurface::NormalScreen : DrawingSurface::OwnScreen;
  p.renderer.emplace(traits.strings, p.surface, TerminalCharacters(traits.codeset, traits.strings));
  ApplyTerminalSize();
}

bool DrawsOnOwnScreen() { return P().surface == DrawingSurface::OwnScreen; }

void PresentScreen(Redraw why) {
  Presentation& p = P();
  p.frame.clear();
  // On the normal screen the box leaves its old place blank before it moves;
  // after a stop the modes already blanked it on their way off.
  if (why == Redraw::Resized && !DrawsOnOwnScreen()) p.renderer->Erase(p.frame);
  if (why != Redraw::Changes) ApplyTerminalSize();
  TakeScreenSnapshot(p.snapshot);
  ScreenView view;
  view.cells = p.snapshot.cells.data();
  view.startCell = StartCell;
  view.model = p.snapshot.monochrome ? ColourModel::Monochrome : p.model;
  view.cursor = p.snapshot.cursor;
  p.renderer->Render(view, p.frame);
  if (p.renderer->CursorStyleSent()) RestoreCursorStyleAtEnd();
  if (!DrawsOnOwnScreen() && !p.frame.empty()) {
    p.after = p.renderer;
    p.erase.clear();
    p.after->Erase(p.erase);
  }
  // Most calls find nothing changed: they need not pass the gate at all.
  if (!p.frame.empty()) WriteWithModesOn(p.frame, p.erase);
}

int ScreenColumnOffset() { return P().renderer ? P().renderer->ColumnOffset() : 0; }

int ScreenRowOffset() { return P().renderer ? P().renderer->RowOffset() : 0; }

}  // namespace host

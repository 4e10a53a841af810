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
  ColourModel model = ColourModel::Colours16;
  std::optional<ScreenRenderer> renderer;
  std::string frame;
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
  p.renderer.emplace(traits.strings);
  ApplyTerminalSize();
}

void PresentScreen(bool anew) {
  Presentation& p = P();
  if (anew) ApplyTerminalSize();
  TakeScreenSnapshot(p.snapshot);
  ScreenView view;
  view.cells = p.snapshot.cells.data();
  view.startCell = StartCell;
  view.model = p.snapshot.monochrome ? ColourModel::Monochrome : p.model;
  view.cursor = p.snapshot.cursor;
  p.frame.clear();
  p.renderer->Render(view, p.frame);
  if (p.renderer->CursorStyleSent()) RestoreCursorStyleAtEnd();
  WriteWithModesOn(p.frame);
}

int ScreenColumnOffset() { return P().renderer ? P().renderer->ColumnOffset() : 0; }

int ScreenRowOffset() { return P().renderer ? P().renderer->RowOffset() : 0; }

}  // namespace host

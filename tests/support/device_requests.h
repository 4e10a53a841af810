// SPDX-License-Identifier: MIT
#pragma once
// One table of requests to the PC's devices with the answers the PC gives,
// run against each backend that emulates the PC (the simulator and the
// terminal host): both must answer every request alike. What only the
// hardware does (a key arriving, the mouse moving) each backend does its own
// way through a Hardware set.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/devices/video_adapter.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/screen_memory.h"
#include "platform/speaker.h"
#include "platform/video_bios.h"

namespace device_requests {

enum class Service : std::uint8_t {
  VideoBios,    ///< interrupt 10h with AX..DX; answer: the registers
  MouseDriver,  ///< interrupt 33h with AX..DX; answer: the registers
  StoreWord,    ///< stores DX at BX:CX; answer: nothing
  LoadWord,     ///< answer AX: the word at BX:CX
  Vector,       ///< interrupt AX's vector; answer: AX code byte there, BX:CX the vector
  SpeakerOut,   ///< writes BX to port AX
  SpeakerIn,    ///< answer AX: port AX
  KeyArrives,   ///< hardware: key word AX arrives
  BreakKey,     ///< hardware: the break key is pressed
  KeysWaiting,  ///< answer AX: keys in the buffer
  TakeKey,      ///< answer AX: the next key word taken from the buffer
  BreakFlag,    ///< answer AX: 1 when the break flag is set
  ClearBreak,   ///< clears the break flag
  DiscardKeys,  ///< empties the keyboard buffer
  PointerTo,    ///< hardware: the pointer moves into 0-based cell CX, DX
  Button,       ///< hardware: driver button BX goes down (AX 1) or up (AX 0)
  CursorLook,   ///< answer AX 1 when the cursor shows, BX 1 when as a block
};

struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  bool operator==(const Registers&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Registers& r) {
  return out << std::hex << "AX " << r.ax << " BX " << r.bx << " CX " << r.cx << " DX " << r.dx;
}

struct Step {
  Service service;
  Registers sent;
  Registers answer;  ///< for the services that answer nothing: all 0
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  /// The adapter the case runs on, set after power-on: a VGA answers all
  /// three adapter requests, an EGA the last, a CGA or an MDA none.
  devices::AdapterAnswer adapter = devices::AdapterAnswer::First;
};

/// What only the hardware does, as one backend does it.
struct Hardware {
  /// A VGA in mode 3 with a mouse driver installed, nothing typed.
  void (*powerOn)();
  void (*keyArrives)(std::uint16_t key);
  void (*breakKey)();
  std::size_t (*keysWaiting)();
  std::uint16_t (*takeKey)();
  void (*pointerTo)(int column, int row);
  void (*button)(int driverButton, bool down);
  /// The display the backend's devices hold.
  const devices::VideoAdapter& (*video)();
  /// Makes the display answer the adapter requests as `answer` says.
  void (*adapter)(devices::AdapterAnswer answer);
};

inline Registers Perform(const Step& step, const Hardware& hardware) {
  const Registers& s = step.sent;
  switch (step.service) {
    case Service::VideoBios: {
      platform::BiosRegisters r;
      r.ax = s.ax, r.bx = s.bx, r.cx = s.cx, r.dx = s.dx;
      platform::CallVideoBios(r);
      return {r.ax, r.bx, r.cx, r.dx};
    }
    case Service::MouseDriver: {
      platform::MouseRegisters r{s.ax, s.bx, s.cx, s.dx};
      platform::CallMouseDriver(r);
      return {r.ax, r.bx, r.cx, r.dx};
    }
    case Service::StoreWord:
      platform::StoreScreenWord({s.bx, s.cx}, s.dx);
      return {};
    case Service::LoadWord:
      return {platform::LoadScreenWord({s.bx, s.cx})};
    case Service::Vector: {
      const platform::FarPointer vector =
          platform::ReadInterruptVector(static_cast<std::uint8_t>(s.ax));
      return {platform::ReadCodeByte(vector), vector.segment, vector.offset};
    }
    case Service::SpeakerOut:
      platform::OutSpeakerPort(s.ax, static_cast<std::uint8_t>(s.bx));
      return {};
    case Service::SpeakerIn:
      return {platform::InSpeakerPort(s.ax)};
    case Service::KeyArrives:
      hardware.keyArrives(s.ax);
      return {};
    case Service::BreakKey:
      hardware.breakKey();
      return {};
    case Service::KeysWaiting:
      return {static_cast<std::uint16_t>(hardware.keysWaiting())};
    case Service::BreakFlag:
      return {static_cast<std::uint16_t>(platform::BreakFlagSet() ? 1 : 0)};
    case Service::TakeKey:
      return {hardware.takeKey()};
    case Service::ClearBreak:
      platform::ClearBreakFlag();
      return {};
    case Service::DiscardKeys:
      platform::DiscardWaitingKeys();
      return {};
    case Service::PointerTo:
      hardware.pointerTo(s.cx, s.dx);
      return {};
    case Service::Button:
      hardware.button(s.bx, s.ax != 0);
      return {};
    case Service::CursorLook: {
      const devices::VideoAdapter& video = hardware.video();
      return {static_cast<std::uint16_t>(video.CursorVisible() ? 1 : 0),
              static_cast<std::uint16_t>(video.CursorIsBlock() ? 1 : 0)};
    }
  }
  return {};
}

inline Step Bios(Registers sent, Registers answer) { return {Service::VideoBios, sent, answer}; }
inline Step Mouse(Registers sent, Registers answer) { return {Service::MouseDriver, sent, answer}; }
inline Step Store(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
  return {Service::StoreWord, {0, segment, offset, value}, {}};
}
inline Step Load(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
  return {Service::LoadWord, {0, segment, offset}, {value}};
}
inline Step Do(Service service, Registers sent = {}, Registers answer = {}) {
  return {service, sent, answer};
}

/// Every case starts from the backend's power-on and a mode 3 set, which
/// leaves the colour window blank on both.
inline std::vector<Case> Cases() {
  using S = Service;
  std::vector<Case> cases = {
      {"mode 3 on a VGA: the state and the three adapter requests answer",
       {Bios({0x0F00}, {0x5003}), Bios({0x1C00, 0, 0x0007}, {0x1C1C, 0, 0x0007}),
        Bios({0x1200, 0x0032}, {0x1212, 0x0032}),
        Bios({0x1200, 0x0010, 0xFFFF}, {0x1200, 0x0003, 0x0009}), Bios({0x1A00}, {0x1A1A, 0x0008}),
        Bios({0x0300}, {0x0300, 0, 0x0607, 0})}},
      {"modes 0 and 1 have 40 columns",
       {Bios({0x0001}, {0x0001}), Bios({0x0F00}, {0x2801}), Bios({0x0000}, {0x0000}),
        Bios({0x0F00}, {0x2800}), Bios({0x0002}, {0x0002}), Bios({0x0F00}, {0x5002})}},
      {"mode 7: monochrome answers and the underline shape",
       {Bios({0x0007}, {0x0007}), Bios({0x0F00}, {0x5007}),
        Bios({0x1200, 0x0010, 0xFFFF}, {0x1200, 0x0103, 0x0009}), Bios({0x1A00}, {0x1A1A, 0x0007}),
        Bios({0x0300}, {0x0300, 0, 0x0B0C, 0}), Load(0xB000, 0, 0x0720)}},
      {"B000:8000h is B800:0000h; other segments hold nothing",
       {Store(0xB000, 0x8000, 0x1E41), Load(0xB800, 0x0000, 0x1E41), Store(0xB800, 0x0002, 0x2F42),
        Load(0xB000, 0x8002, 0x2F42), Store(0xA000, 0x0000, 0x1111), Load(0xA000, 0x0000, 0),
        Load(0xB801, 0x0000, 0)}},
      {"offsets wrap at 64 KiB within the segment",
       {Store(0xB800, 0xFFFF, 0x1234), Load(0xB800, 0xFFFF, 0x1234), Load(0xB800, 0x0000, 0x0712)}},
      {"each page keeps its cursor; 05h shows a page and 08h reads under its cursor",
       {Bios({0x0502}, {0x0502}), Bios({0x0F00}, {0x5003, 0x0200}),
        Bios({0x0200, 0x0200, 0, 0x0C27}, {0x0200, 0x0200, 0, 0x0C27}),
        Bios({0x0300, 0x0200}, {0x0300, 0x0200, 0x0607, 0x0C27}),
        Bios({0x0300, 0x0000}, {0x0300, 0x0000, 0x0607, 0x0000}),
        Store(0xB800, 0x2000 + (12 * 80 + 39) * 2, 0x4E41),
        Bios({0x0800, 0x0200}, {0x4E41, 0x0200})}},
      {"08h reads the page asked for in BH under that page's cursor, whichever page shows",
       {Bios({0x0200, 0x0100, 0, 0x0203}, {0x0200, 0x0100, 0, 0x0203}),
        Store(0xB800, 0x1000 + (2 * 80 + 3) * 2, 0x2F42), Store(0xB800, (2 * 80 + 3) * 2, 0x1E41),
        Bios({0x0800, 0x0100}, {0x2F42, 0x0100}), Bios({0x0800, 0x0000}, {0x0720, 0x0000}),
        Bios({0x0503}, {0x0503}), Bios({0x0800, 0x0100}, {0x2F42, 0x0100}),
        Bios({0x0200, 0x0700, 0, 0x1801}, {0x0200, 0x0700, 0, 0x1801}),
        Store(0xB800, 0x7000 + (24 * 80 + 1) * 2, 0x4E43), Bios({0x0800, 0x0700}, {0x4E43, 0x0700}),
        Bios({0x0300, 0x0700}, {0x0300, 0x0700, 0x0607, 0x1801})}},
      {"cursor shapes on colour: a block only from the upper half of the 8 scan lines",
       {Do(S::CursorLook, {}, {1, 0}), Bios({0x0100, 0, 0x0007}, {0x0100, 0, 0x0007}),
        Do(S::CursorLook, {}, {1, 1}), Bios({0x0100, 0, 0x0307}, {0x0100, 0, 0x0307}),
        Do(S::CursorLook, {}, {1, 1}), Bios({0x0100, 0, 0x0407}, {0x0100, 0, 0x0407}),
        Do(S::CursorLook, {}, {1, 0}), Bios({0x0100, 0, 0x0707}, {0x0100, 0, 0x0707}),
        Do(S::CursorLook, {}, {1, 0}), Bios({0x0100, 0, 0x2607}, {0x0100, 0, 0x2607}),
        Do(S::CursorLook, {}, {0, 0}), Bios({0x0100, 0, 0x0000}, {0x0100, 0, 0x0000}),
        Do(S::CursorLook, {}, {0, 1}), Bios({0x0300}, {0x0300, 0, 0x0000, 0})}},
      {"cursor shapes on monochrome: a block only from the upper half of the 14 scan lines",
       {Bios({0x0007}, {0x0007}), Do(S::CursorLook, {}, {1, 0}),
        Bios({0x0100, 0, 0x060C}, {0x0100, 0, 0x060C}), Do(S::CursorLook, {}, {1, 1}),
        Bios({0x0100, 0, 0x070C}, {0x0100, 0, 0x070C}), Do(S::CursorLook, {}, {1, 0})}},
      {"a mode set clears the window, homes the cursors and shows page 0; bit 7 keeps memory",
       {Bios({0x0502}, {0x0502}), Bios({0x0200, 0x0200, 0, 0x0505}, {0x0200, 0x0200, 0, 0x0505}),
        Bios({0x0100, 0, 0x2000}, {0x0100, 0, 0x2000}), Store(0xB800, 0x7FFE, 0x1F41),
        Bios({0x0003}, {0x0003}), Load(0xB800, 0x7FFE, 0x0720), Bios({0x0F00}, {0x5003, 0x0000}),
        Bios({0x0300, 0x0200}, {0x0300, 0x0200, 0x0607, 0}), Store(0xB800, 0x0000, 0x1F41),
        Bios({0x0083}, {0x0083}), Load(0xB800, 0x0000, 0x1F41)}},
      {"mouse: reset, reading, placing (signed) and the pointer in pixels",
       {Mouse({0x0000}, {0xFFFF, 2}), Mouse({0x0003}, {0x0003, 0, 320, 100}),
        Do(S::PointerTo, {0, 0, 10, 4}), Mouse({0x0003}, {0x0003, 0, 80, 32}),
        Mouse({0x0004, 0, 319, 103}, {0x0004, 0, 319, 103}), Mouse({0x0003}, {0x0003, 0, 319, 103}),
        Mouse({0x0004, 0, 0xFFFF, 0xFFFF}, {0x0004, 0, 0xFFFF, 0xFFFF}),
        Mouse({0x0003}, {0x0003, 0, 0, 0}), Mouse({0x0004, 0, 640, 200}, {0x0004, 0, 640, 200}),
        Mouse({0x0003}, {0x0003, 0, 639, 199}), Mouse({0x0007}, {0x0007})}},
      {"mouse: a short click shows once; presses and releases are counted until asked",
       {Mouse({0x0000}, {0xFFFF, 2}), Mouse({0x0004, 0, 80, 32}, {0x0004, 0, 80, 32}),
        Do(S::Button, {1, 0}), Do(S::Button, {0, 0}), Mouse({0x0003}, {0x0003, 1, 80, 32}),
        Mouse({0x0003}, {0x0003, 0, 80, 32}), Mouse({0x0005, 0}, {0, 1, 80, 32}),
        Mouse({0x0005, 0}, {0, 0, 80, 32}), Mouse({0x0006, 0}, {0, 1, 80, 32}),
        Do(S::Button, {1, 1}), Mouse({0x0003}, {0x0003, 2, 80, 32}),
        Mouse({0x0005, 1}, {2, 1, 80, 32}), Do(S::Button, {1, 2}),
        Mouse({0x0003}, {0x0003, 6, 80, 32}), Mouse({0x0005, 2}, {6, 1, 80, 32}),
        Mouse({0x0005, 3}, {6, 0, 0, 0})}},
      {"the vectors: the driver behind 33h, a bare return elsewhere",
       {Do(S::Vector, {0x33}, {0xEA, 0xC800, 0x0010}),
        Do(S::Vector, {0x1B}, {0xCF, 0xF000, 0xFF53})}},
      {"keyboard: 15 keys fit, the break key raises the flag and leaves 0000h",
       {Do(S::KeyArrives, {0x1E61}), Do(S::KeysWaiting, {}, {1}), Do(S::DiscardKeys),
        Do(S::KeysWaiting, {}, {0}), Do(S::BreakKey), Do(S::BreakFlag, {}, {1}),
        Do(S::KeysWaiting, {}, {1}), Do(S::ClearBreak), Do(S::BreakFlag, {}, {0}),
        Do(S::DiscardKeys)}},
      {"speaker ports keep what is written; an unknown port reads FFh",
       {Do(S::SpeakerIn, {0x61}, {0x00}), Do(S::SpeakerOut, {0x61, 0x33}),
        Do(S::SpeakerIn, {0x61}, {0x33}), Do(S::SpeakerOut, {0x43, 0xB6}),
        Do(S::SpeakerIn, {0x43}, {0xB6}), Do(S::SpeakerOut, {0x42, 0xA9}),
        Do(S::SpeakerIn, {0x42}, {0xA9}), Do(S::SpeakerIn, {0x40}, {0xFF})}},
  };
  Case full{"keyboard: a sixteenth key is lost, the 15 before it are read in order", {}};
  for (int i = 0; i < 16; ++i)
    full.steps.push_back(Do(S::KeyArrives, {static_cast<std::uint16_t>(0x1E61 + i)}));
  full.steps.push_back(Do(S::KeysWaiting, {}, {15}));
  for (int i = 0; i < 15; ++i)
    full.steps.push_back(Do(S::TakeKey, {}, {static_cast<std::uint16_t>(0x1E61 + i)}));
  full.steps.push_back(Do(S::KeysWaiting, {}, {0}));
  cases.push_back(full);
  // The counts stop at FFFFh rather than wrap to 0.
  Case many{"mouse: 65,536 presses and releases count as FFFFh", {Mouse({0x0000}, {0xFFFF, 2})}};
  for (int i = 0; i < 0x10000; ++i) {
    many.steps.push_back(Do(S::Button, {1, 0}));
    many.steps.push_back(Do(S::Button, {0, 0}));
  }
  many.steps.push_back(Mouse({0x0005, 0}, {0, 0xFFFF, 320, 100}));
  many.steps.push_back(Mouse({0x0006, 0}, {0, 0xFFFF, 320, 100}));
  cases.push_back(many);
  // The adapter requests on each adapter, in colour and monochrome: 1Ch (state
  // size), 12h with BL 32h (addressing), 12h with BL 10h (information), 1Ah
  // (display combination).
  struct AdapterRow {
    const char* name;
    devices::AdapterAnswer adapter;
    bool first, second, third;
  };
  using A = devices::AdapterAnswer;
  for (const AdapterRow& row : {AdapterRow{"VGA", A::First, true, true, true},
                                AdapterRow{"answering from the second request", A::Second, false, true, true},
                                AdapterRow{"EGA", A::Third, false, false, true},
                                AdapterRow{"CGA or MDA", A::None, false, false, false}}) {
    for (const std::uint8_t mode : {3, 7}) {
      const bool mono = mode == 7;
      Case c{row.name, {Bios({mode}, {mode})}, row.adapter};
      c.steps.push_back(Bios({0x0F00}, {static_cast<std::uint16_t>(0x5000 | mode)}));
      c.steps.push_back(Bios({0x1C00, 0, 0x0007}, {static_cast<std::uint16_t>(row.first ? 0x1C1C : 0x1C00), 0, 0x0007}));
      c.steps.push_back(Bios({0x1200, 0x0032}, {static_cast<std::uint16_t>(row.second ? 0x1212 : 0x1200), 0x0032}));
      c.steps.push_back(row.third ? Bios({0x1200, 0x0010, 0xFFFF},
                                         {0x1200, static_cast<std::uint16_t>(mono ? 0x0103 : 0x0003),
                                          0x0009})
                                  : Bios({0x1200, 0x0010, 0xFFFF}, {0x1200, 0x0010, 0xFFFF}));
      c.steps.push_back(row.first ? Bios({0x1A00}, {0x1A1A, static_cast<std::uint16_t>(mono ? 7 : 8)})
                                  : Bios({0x1A00}, {0x1A00}));
      c.steps.push_back(Bios({0x0300}, {0x0300, 0, static_cast<std::uint16_t>(mono ? 0x0B0C : 0x0607)}));
      cases.push_back(c);
    }
  }
  return cases;
}

/// Runs every case on `hardware`'s backend, each from power-on.
inline void ExpectPcAnswers(const Hardware& hardware) {
  for (const Case& c : Cases()) {
    hardware.powerOn();
    hardware.adapter(c.adapter);
    Perform(Bios({0x0003}, {}), hardware);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
      EXPECT_EQ(Perform(c.steps[i], hardware), c.steps[i].answer) << c.name << ", step " << i + 1;
  }
}

}  // namespace device_requests

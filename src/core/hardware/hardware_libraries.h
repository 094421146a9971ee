/// The optional libraries of the bridge hardware. Each is loaded when constructed; its absence is normal.
#pragma once

#include <QByteArray>
#include <mutex>

#include "core/hardware/library_function.h"
#include "core/hardware/three_d_exchange.h"

namespace kestrova {

/// Exchanges positions with the name-base program.
class NameLink {
    OptionalLibrary library_;

public:
    explicit NameLink(const ProgramFolder& folder);

    bool NameBaseOn() const { return PutLimit && PutCursor && GetMark && PutWPos && GetActive; }

    /// The limits of the chart shown, in 1/10000 minute, and the range that the program searches.
    const LibraryFunction<void(int south, int north, int west, int east, int scale)> PutLimit{library_, "_TPutLimit"};
    /// Positions are in 1/10000 minute.
    const LibraryFunction<void(int longitude, int latitude)> PutCursor{library_, "_TPut_Cursor"};
    const LibraryFunction<void(int* longitude, int* latitude)> GetMark{library_, "_TGetMark"};
    /// 0 inactive, 1 active, 2 active and taking clicks.
    const LibraryFunction<int()> GetActive{library_, "_TGetActive"};
    const LibraryFunction<void(int state)> PutActive{library_, "_TPutActive"};
    const LibraryFunction<void(int, int)> PutWPos{library_, "_TPutWPos"};
};

/// The maker's event log.
class EventLog {
    OptionalLibrary library_;

public:
    explicit EventLog(const ProgramFolder& folder) : library_(folder, "HolmELog") {}

    const LibraryFunction<void(const char* text)> PutMessage{library_, "_tePutMessage"};
};

/// One of the two keyboards with lamps.
struct LedKeyboard {
    static constexpr int kKeyWaiting = 0x200;  ///< Bits of GetStat.
    static constexpr int kNoLedCommands = 0x400;

    /// Asks the keyboard whether it is connected, and returns its status word.
    int RefreshPresence();
    /// The status word; it also tells whether the keyboard drives its lamps itself.
    int ReadStatus();
    /// Lights these lamps, unless the keyboard is absent, drives them itself, or shows them already.
    void ShowLamps(int lamps);

    LibraryFunction<int()> GetStat;
    /// Looked up with the others; the lamps are known from what was sent, so it is never called.
    LibraryFunction<int()> GetLED;
    LibraryFunction<int()> GetKB;
    LibraryFunction<void(int lamps)> PutLedCmd;
    bool present = static_cast<bool>(GetStat);
    bool lamps_held = false;  ///< As the last status word said.
    int last_lamps = -1;      ///< Sent last; none at first, so that the first state always goes.
};

/// The function keyboard, the two keyboards with lamps and the camera controller.
class KeyPanel {
    OptionalLibrary library_;

public:
    explicit KeyPanel(const ProgramFolder& folder) : library_(folder, "keypanel") {}

    /// Asks all three keyboards whether they are connected. Until then the library's presence is taken for theirs.
    void RefreshPresence();
    bool CameraOn() const { return static_cast<bool>(CameraPutCmd); }
    /// Lights the lamps of both keyboards with lamps, where they take them.
    void ShowLamps(int lamps);
    /// Sends a command to the function keyboard. This alone may be called from any thread.
    void PutString(const QByteArray& command) const;

    bool KeyboardOn = library_.IsLoaded();
    /// The next command, its kind in the high and its value in the low 16 bits; 0 none.
    const LibraryFunction<int()> GetCmd{library_, "_KEYPANELGetCmd"};

    LedKeyboard kkb{
        {library_, "_TKKBGetStat"}, {library_, "_TKKBGetLED"}, {library_, "_TKKBGetKB"}, {library_, "_TKKBPutLedCmd"}};
    LedKeyboard kkb2{{library_, "_TKKB2GetStat"},
                     {library_, "_TKKB2GetLED"},
                     {library_, "_TKKB2GetKB"},
                     {library_, "_TKKB2PutLedCmd"}};

    const LibraryFunction<int()> CameraGetStat{library_, "_TNN3GetStat"};
    const LibraryFunction<int()> CameraGetError{library_, "_TNN3GetError"};
    const LibraryFunction<void(int command)> CameraPutCmd{library_, "_TNN3PutCmd"};  ///< 1 on, 2 off.
    const LibraryFunction<int(char* text)> CameraGetFOVPT{library_, "_TNN3GetFOVPT"};
    const LibraryFunction<void(const char* target)> CameraPutTP{library_, "_TNN3PutTP"};
    const LibraryFunction<void(const char* name, const char* description)> CameraPutCurOBJ{library_, "_TNN3PutCurOBJ"};
    const LibraryFunction<void(int)> CameraSetResetPan{library_, "_TNN3SetResetPan"};

private:
    const LibraryFunction<int()> get_status_{library_, "_KEYPANELGetStat"};
    const LibraryFunction<void(const char*)> put_string_{library_, "_KEYPANELPutString"};
    mutable std::mutex put_string_mutex_;
};

/// All four, in the order in which they are loaded.
struct HardwareLibraries {
    HardwareLibraries(const ProgramFolder& folder, const ScreenLayout& screens)
        : three_d(folder, screens), name_link(folder), event_log(folder), key_panel(folder) {}

    ThreeDExchange three_d;
    NameLink name_link;
    EventLog event_log;
    KeyPanel key_panel;
};

}  // namespace kestrova

/// The link to the two outside 3D programs: a shared record, three status words, and the processes themselves.
#pragma once

#include <QRect>
#include <array>
#include <cstdint>

#include "core/hardware/library_function.h"
#include "core/screen/screen_layout.h"
#include "platform/child_process.h"
#include "platform/program_folder.h"

namespace kestrova {

struct Settings;

/// Where the 3D view's window goes: all over the second monitor. Null without one.
QRect PlaceThreeDWindow(const ScreenLayout& screens);

class ThreeDExchange {
    OptionalLibrary library_;

public:
    /// Slots of the record.
    enum Slot {
        kChartWidth = 0,  ///< Pixels.
        kChartHeight = 1,
        kAreaWidth = 2,  ///< Chart units.
        kAreaHeight = 3,
        kPositions = 4,       ///< Two of them, each x and y from the area's south-west corner; -1 none.
        kWhollyWritten = 18,  ///< 1 once we have written the whole record.
        kInitialised = 19,
        kWindowWidth = 20,
        kWindowHeight = 21,
        kWindowLeft = 22,
        kWindowTop = 23,
        kViewerCursor = 29,  ///< The viewer's pointer, x and y like the positions; the viewer writes it.
        kSlotCount = 31,
    };
    using Record = std::array<std::int32_t, kSlotCount>;

    /// On a small screen the library is not loaded.
    ThreeDExchange(const ProgramFolder& folder, const ScreenLayout& screens);

    bool TwoDThreeDOn() const { return on_; }

    /// Once the settings are applied: publishes the record, clears the status words and starts the data generator.
    void Start(const Settings& settings);
    void StartViewer();
    /// The viewer that StartViewer started has not ended.
    bool IsViewerRunning() const { return viewer_.IsRunning(); }
    /// Copies the place of the 3D view's window into the settings, brought onto the primary screen.
    void CaptureWindow(Settings& settings) const;
    /// Asks both programs to end, and ends those that do not. The exchange is off afterwards.
    void Close();

    Record ExchangeRecord{};  ///< Our copy.
    const LibraryFunction<void(const void* record, int bytes)> PutRec{library_, "_tPutRec"};
    const LibraryFunction<void(void* record, int bytes)> GetRec{library_, "_tGetRec"};
    const LibraryFunction<int()> GetStatA{library_, "_tGetStatA"};
    const LibraryFunction<int()> GetStatB{library_, "_tGetStatB"};
    const LibraryFunction<int()> GetStatC{library_, "_tGetStatC"};
    const LibraryFunction<void(int)> PutStatA{library_, "_tPutStatA"};
    const LibraryFunction<void(int)> PutStatB{library_, "_tPutStatB"};
    const LibraryFunction<void(int)> PutStatC{library_, "_tPutStatC"};

private:
    void SetWindow(const QRect& window);
    void StartProgram(ChildProcess& process, const QString& name);

    ProgramFolder folder_;
    bool on_ = library_.IsLoaded();
    ChildProcess generator_;
    ChildProcess viewer_;
};

}  // namespace kestrova

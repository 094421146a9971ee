#include "core/hardware/three_d_exchange.h"

#include <algorithm>

#include "core/settings/settings.h"

namespace kestrova {
namespace {

constexpr int kFrame = 7;  // pixels left for the window's border
constexpr double kWindowAspect = 1.336;
constexpr int kMainProgramEnds = 0x100 | 0x200;  // in status word A
constexpr std::chrono::milliseconds kExitPatience{500};

}  // namespace

QRect PlaceThreeDWindow(const ScreenLayout& screens) {
    if (!screens.DualMonitor()) return {};
    const QRect& desktop = screens.desktop;
    const QSize& primary = screens.primary;
    // Nothing tells the other side of a smaller second monitor, so the window is then made about 4:3.
    const auto beside = [&](int left, int width) {
        const bool as_large = desktop.width() >= 2 * primary.width();
        return QRect(left, 0, width, as_large ? desktop.height() - kFrame : static_cast<int>(width / kWindowAspect));
    };
    const auto stacked = [&](int left, int top, int height) {
        const bool as_large = desktop.height() >= 2 * primary.height();
        return QRect(left, top, as_large ? desktop.width() - kFrame : static_cast<int>(height * kWindowAspect), height);
    };
    if (desktop.x() < 0) return beside(desktop.x() + 1, -desktop.x() - kFrame);
    if (desktop.y() < 0) return stacked(1, desktop.y() + 1, -desktop.y() - kFrame);
    if (desktop.width() > 1.5 * primary.width()) {
        return beside(primary.width(), desktop.width() - primary.width() - kFrame);
    }
    return stacked(0, primary.height(), desktop.height() - primary.height() - kFrame);
}

ThreeDExchange::ThreeDExchange(const ProgramFolder& folder, const ScreenLayout& screens)
    : library_(screens.IsFullSize() ? OptionalLibrary(folder, "dimlink") : OptionalLibrary()), folder_(folder) {
    ExchangeRecord[kChartWidth] = 800;
    ExchangeRecord[kChartHeight] = 600;
    ExchangeRecord[kAreaWidth] = 800000;
    ExchangeRecord[kAreaHeight] = 600000;
    std::fill_n(&ExchangeRecord[kPositions], 4, -1);
    std::fill_n(&ExchangeRecord[kViewerCursor], 2, -1);
    ExchangeRecord[kInitialised] = 1;
    SetWindow(PlaceThreeDWindow(screens));
}

void ThreeDExchange::SetWindow(const QRect& window) {
    ExchangeRecord[kWindowWidth] = window.width();
    ExchangeRecord[kWindowHeight] = window.height();
    ExchangeRecord[kWindowLeft] = window.x();
    ExchangeRecord[kWindowTop] = window.y();
}

void ThreeDExchange::Start(const Settings& settings) {
    if (!on_) return;
    // The stored place is always on the primary screen, where it would cover the chart: a second monitor goes first.
    if (ExchangeRecord[kWindowWidth] == 0) {
        SetWindow({settings.ThreeDLeft, settings.ThreeDTop, settings.ThreeDWidth, settings.ThreeDHeight});
    }
    ExchangeRecord[kWhollyWritten] = 1;
    PutRec(ExchangeRecord.data(), sizeof ExchangeRecord);
    PutStatA(0);
    PutStatB(0);
    PutStatC(0);
    StartProgram(generator_, "Depthforge");
}

void ThreeDExchange::StartViewer() {
    if (on_) StartProgram(viewer_, "Depthscope");
}

// One that cannot be started is not reported; the next view change finds no view and puts "User" up.
void ThreeDExchange::StartProgram(ChildProcess& process, const QString& name) {
    if (process.IsRunning() || !folder_.Exists(name)) return;
    (void)process.Start({.program = folder_.Path(name), .folder = folder_.Root()});
}

void ThreeDExchange::CaptureWindow(Settings& settings) const {
    if (!on_) return;
    Record record{};
    GetRec(record.data(), sizeof record);
    // Along one axis: a start no less than `least_start`, with `room` behind it, and a size of at least `least_size`.
    const auto fit = [](int start, int size, int screen, int least_start, int least_size, int room) {
        start = std::min(std::max(start, least_start), screen - room);
        size = std::min(std::max(size, least_size), screen - start - 10);
        return std::pair(start + size + 40 > screen ? 0 : start, size);
    };
    std::tie(settings.ThreeDLeft, settings.ThreeDWidth) =
        fit(record[kWindowLeft], record[kWindowWidth], settings.ScreenWidth, 0, 300, 300);
    std::tie(settings.ThreeDTop, settings.ThreeDHeight) =
        fit(record[kWindowTop], record[kWindowHeight], settings.ScreenHeight, 30, 200, 230);
}

void ThreeDExchange::Close() {
    if (!std::exchange(on_, false)) return;
    PutStatA(GetStatA() | kMainProgramEnds);
    for (ChildProcess* process : {&generator_, &viewer_}) {
        if (process->WaitForEnd(kExitPatience)) continue;
        process->Kill();
        process->WaitForEnd(kExitPatience);
    }
}

}  // namespace kestrova

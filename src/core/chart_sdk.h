/// Versions of the chart components, as the settings file and the chart legend report them.
#pragma once

namespace kestrova {

/// Interface level of the chart engine, major * 100 + minor. The engine is part of the program, so it is never absent.
inline constexpr int ChartSdkVersion = 503;
inline constexpr char ChartSdkVersionText[] = "5.3";

/// The chart-service partner's kit, which would supply the notice overlay: 0 and no text, since there is none.
inline constexpr int ChartServiceSdkLevel = 0;
inline constexpr char ChartServiceSdkVersionText[] = "";

}  // namespace kestrova

#include "datacentre/download_results.h"

#include <array>

#include <fmt/format.h>

namespace kestrova {
namespace {

struct SystemMessage {
    int code;
    const char* text;
};

// The messages of the codes the weather download produces itself, without their full stops.
constexpr std::array kSystemMessages{
    SystemMessage{download_result::kNotReady, "The device is not ready"},
    SystemMessage{download_result::kBusy, "The requested resource is in use"},
    SystemMessage{download_result::kFail, "Unspecified error"},
    SystemMessage{download_result::kAbort, "Operation aborted"},
    SystemMessage{download_result::kInvalidArg, "The parameter is incorrect"},
    SystemMessage{download_result::kTransport, "The operation timed out"},
};

}  // namespace

QString ComErrorText(int code, const QString& description) {
    QString text = description;
    if (text.isEmpty()) {
        for (const SystemMessage& message : kSystemMessages) {
            if (message.code == code) text = QString::fromLatin1(message.text);
        }
    }
    if (text.isEmpty()) text = QStringLiteral("Unidentified error");
    // "%#08x": the 0x prefix counts towards the eight characters, and none is written for 0.
    const auto value = static_cast<unsigned>(code);
    const std::string hr = value == 0 ? std::string("00000000") : fmt::format("{:#08x}", value);
    return QStringLiteral("%1 (HR=%2)").arg(text, QString::fromStdString(hr));
}

}  // namespace kestrova

/// What most tests need: folders, real data, waiting, scripted message boxes and readable failure messages.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "geo/position.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

/// Skips a test that needs the real charts and logs when they are not at hand.
#define SKIP_WITHOUT_TEST_DATA() \
    if (qEnvironmentVariableIsEmpty("KESTROVA_TEST_DATA")) GTEST_SKIP() << "KESTROVA_TEST_DATA is not set"

namespace kestrova {

inline void PrintTo(GeoPoint point, std::ostream* out) {
    *out << nrm2deg(point.Fi) << ", " << nrm2deg(point.La) << " (" << point.Fi << ", " << point.La << ')';
}

/// Below KESTROVA_TEST_DATA.
QString TestDataPath(const QString& relative);
/// Below the root of the source tree: "data/english.lng".
QString SourcePath(const QString& relative);
/// A program of this build. Name it under NEEDS in the tests' CMakeLists.txt.
QString ProgramPath(const QString& name);

/// Runs the event loop until the condition holds; false when it never does.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds patience = std::chrono::seconds(20));

/// A program folder that goes away with the test.
class TempFolder {
public:
    const ProgramFolder& Folder() const { return folder_; }
    QString Path(const QString& relative = {}) const { return folder_.Path(relative); }

    /// Makes the folders on the way. Returns the file's path.
    QString Write(const QString& relative, const QByteArray& content) const;
    QByteArray Read(const QString& relative) const;
    /// Copies in everything that is shipped in data/.
    void AddShippedFiles() const;

private:
    QTemporaryDir directory_;
    ProgramFolder folder_{directory_.path()};
};

/// Keeps the boxes that were shown; the test answers them when it likes.
class RecordedPrompts final : public Prompts {
public:
    void Show(const Prompt& prompt, Continuation then) override;
    /// Answers the oldest open box.
    void Answer(PromptAnswer answer);
    QStringList Texts() const;

    std::vector<Prompt> shown;

private:
    std::deque<Continuation> open_;
};

/// What the program logged while it lived.
class LogCapture {
public:
    LogCapture() {
        lines_ = {};
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines_ << text; });
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    QStringList Lines(const QString& containing = {}) const { return lines_.filter(containing); }

private:
    static inline QStringList lines_;
    QtMessageHandler previous_;
};

}  // namespace kestrova

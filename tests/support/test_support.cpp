/*
 * Finds files for tests relative to the test program or the data folder, waits by polling while Qt
 * events are handled, fills temporary program folders and plays the user who answers message
 * boxes.
 */
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <thread>

#include "platform/files.h"

namespace kestrova {

QString TestDataPath(const QString& relative) {
    return QDir(qEnvironmentVariable("KESTROVA_TEST_DATA")).absoluteFilePath(relative);
}

// Test programs lie in <root>/<build folder>/tests.
QString SourcePath(const QString& relative) {
    return QDir::cleanPath(ExecutableFolder() + "/../../" + relative);
}

QString ProgramPath(const QString& name) {
    return QDir::cleanPath(ExecutableFolder() + "/../bin/" + name);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds patience) {
    const QDeadlineTimer deadline(patience);
    // The condition is tested before the deadline, so one that holds already succeeds even with no
    // patience.
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QCoreApplication::processEvents();
        // processEvents() leaves out objects given to deleteLater(), so a wait for one to go away
        // would never end well without this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

QString TempFolder::Write(const QString& relative, const QByteArray& content) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Makes a new file instead of overwriting: a read-only one can be replaced, and whoever has
    // the old one open keeps its content.
    QFile::remove(path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << path.toStdString();
    return path;
}

QByteArray TempFolder::Read(const QString& relative) const {
    return ReadWholeFile(Path(relative)).value_or(QByteArray());
}

void TempFolder::AddShippedFiles() const {
    using std::filesystem::copy_options;
    // Files that the test has written before stay as they are.
    std::filesystem::copy(SourcePath("data").toStdString(), Path().toStdString(),
                          copy_options::recursive | copy_options::skip_existing);
}

void RecordedPrompts::Show(const Prompt& prompt, Continuation then) {
    shown.push_back(prompt);
    open_.push_back(std::move(then));
}

void RecordedPrompts::Answer(PromptAnswer answer) {
    ASSERT_FALSE(open_.empty()) << "no box is open";
    // Taken off the queue before it is called, because the continuation may show another box or
    // answer the next one.
    const Continuation then = std::move(open_.front());
    open_.pop_front();
    if (then) then(answer);
}

QStringList RecordedPrompts::Texts() const {
    QStringList texts;
    for (const Prompt& prompt : shown) texts << prompt.text;
    return texts;
}

}  // namespace kestrova

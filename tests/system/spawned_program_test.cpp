#include "support/spawned_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

/// The processes of this machine whose command line holds the text.
QStringList ProcessesWith(const QString& text) {
    QStringList found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile command_line("/proc/" + entry + "/cmdline");
        if (!command_line.open(QIODevice::ReadOnly)) continue;
        const QByteArray words = command_line.readAll().replace('\0', ' ');
        if (words.contains(text.toLatin1())) found << entry + ": " + QString::fromLatin1(words);
    }
    return found;
}

/// Only as the child of the test below, which says how to end: it starts a program that starts another, and then the
/// test fails, or its program is aborted.
TEST(SpawnedProgram, EndsOnPurposeWithAProgramRunning) {
    const QString ending = qEnvironmentVariable("KESTROVA_END_ON_PURPOSE");
    if (ending.isEmpty()) GTEST_SKIP() << "only in a test program started by the test of the guard";
    const QString started = qEnvironmentVariable("KESTROVA_STARTED");
    const QString script =
        QString("sleep %1 & echo >'%2'; sleep %1").arg(qEnvironmentVariable("KESTROVA_NAP"), started);
    SpawnedProgram program;
    ASSERT_TRUE(program.Start("sh", {"-c", script}));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(started); }));
    if (ending == "abort") std::abort();
    FAIL() << "on purpose";
}

TEST(SpawnedProgram, WhatATestStartedIsEndedWhenItFailsOrItsProgramIsAborted) {
    for (const char* ending : {"fail", "abort"}) {
        SCOPED_TRACE(ending);
        const TempFolder folder;
        // A time that no other program sleeps for: it finds both sleepers.
        const QString nap = QString("86400.%1%2").arg(::getpid()).arg(ending[0] == 'f' ? 1 : 2);
        SpawnedProgram test;
        ASSERT_TRUE(test.Start(QCoreApplication::applicationFilePath(),
                               {"--gtest_filter=SpawnedProgram.EndsOnPurposeWithAProgramRunning"},
                               {QString("KESTROVA_END_ON_PURPOSE=") + ending, "KESTROVA_NAP=" + nap,
                                "KESTROVA_STARTED=" + folder.Path("started")}));
        ASSERT_TRUE(test.WaitForEnd(60s)) << "the test does not end";
        EXPECT_TRUE(QFile::exists(folder.Path("started"))) << (test.Output() + test.Errors()).toStdString();
        EXPECT_NE(test.ExitCode(), 0) << "it was to fail";
        // The killed sleepers are gone at once, but the one that its shell left behind is reaped by another.
        QStringList left;
        EXPECT_TRUE(WaitUntil([&] { return (left = ProcessesWith(nap)).isEmpty(); }, 5s))
            << left.join('\n').toStdString();
    }
}

}  // namespace
}  // namespace kestrova

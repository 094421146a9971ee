#include "alerts/sound/loudspeaker.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace kestrova {
namespace {

/// What the sound system reports, in words for the officer; empty when the alert sound can play.
QString SoundFaultText(bool has_output, QAudio::Error error) {
    if (!has_output) return QStringLiteral("No alert sound: no sound output");
    switch (error) {
        case QAudio::NoError:
        case QAudio::UnderrunError: return {};  // The end of a tone.
        case QAudio::OpenError: return QStringLiteral("No alert sound: the sound output cannot be opened");
        case QAudio::IOError: return QStringLiteral("No alert sound: the sound output failed");
        case QAudio::FatalError: return QStringLiteral("No alert sound: the sound output is unusable");
    }
    return QStringLiteral("No alert sound");
}

QAudioFormat::SampleFormat SampleFormatOf(SampleKind kind) {
    switch (kind) {
        case SampleKind::kUnsigned8: return QAudioFormat::UInt8;
        case SampleKind::kSigned16: return QAudioFormat::Int16;
        case SampleKind::kSigned32: return QAudioFormat::Int32;
        case SampleKind::kFloat32: return QAudioFormat::Float;
    }
    return QAudioFormat::Int16;
}

}  // namespace

Loudspeaker::Loudspeaker() : devices_(std::make_unique<QMediaDevices>()) {
    // A sound server that stops, or a loudspeaker that is plugged in or out, changes the outputs.
    connect(devices_.get(), &QMediaDevices::audioOutputsChanged, this, &Loudspeaker::CheckOutput);
    CheckOutput();
}

Loudspeaker::~Loudspeaker() {
    Stop();
}

void Loudspeaker::CheckOutput() {
    const bool has_output = !QMediaDevices::defaultAudioOutput().isNull();
    // An output that has come back is trusted until a sound fails on it.
    if (!has_output || fault_ == SoundFaultText(false, QAudio::NoError)) SetFault(SoundFaultText(has_output, {}));
}

void Loudspeaker::Play(const SoundClip& clip, double volume) {
    Stop();
    // Asked every time, so that a loudspeaker plugged in later is used.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return SetFault(SoundFaultText(false, QAudio::NoError));

    QAudioFormat format;
    format.setSampleRate(clip.sample_rate);
    format.setChannelCount(clip.channels);
    format.setSampleFormat(SampleFormatOf(clip.kind));

    samples_.setData(clip.samples);
    samples_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    connect(sink_.get(), &QAudioSink::stateChanged, this, &Loudspeaker::NoteSinkState);
    sink_->setVolume(volume);
    sink_->start(&samples_);
    NoteSinkState();
}

void Loudspeaker::Stop() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->reset();
    }
    sink_.reset();
    samples_.close();
}

void Loudspeaker::NoteSinkState() {
    if (sink_) SetFault(SoundFaultText(true, sink_->error()));
}

void Loudspeaker::SetFault(const QString& fault) {
    if (fault == fault_) return;
    fault_ = fault;
    if (!fault.isEmpty()) qWarning("%s", qPrintable(fault));
    Q_EMIT FaultChanged(fault);
}

}  // namespace kestrova

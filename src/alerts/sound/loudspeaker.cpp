#include "alerts/sound/loudspeaker.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace kestrova {

Loudspeaker::Loudspeaker() = default;

Loudspeaker::~Loudspeaker() {
    Stop();
}

void Loudspeaker::Play(Tone tone, double volume) {
    Stop();
    // Asked every time, so that a loudspeaker plugged in later is used.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;

    QAudioFormat format;
    format.setSampleRate(kToneSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);

    samples_.setData(SynthesiseTone(tone));
    samples_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->setVolume(volume);
    sink_->start(&samples_);
}

void Loudspeaker::Stop() {
    if (sink_) sink_->reset();
    sink_.reset();
    samples_.close();
}

}  // namespace kestrova

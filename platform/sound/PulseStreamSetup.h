#pragma once
// The steps the PulseAudio wave-out and wave-in streams take alike: creating the libpulse stream,
// waiting until the server has set it up, handing the queued buffers back, and letting go of the
// stream so that none of its callbacks reaches its owner afterwards.

#include <pulse/pulseaudio.h>

#include <deque>
#include <string>

#include "platform/sound/PulseConnection.h"
#include "platform/sound/WaveEvent.h"
#include "platform/sound/WaveTypes.h"

namespace kv {

// A stream of the given format on the default channel layout; nullptr when libpulse refuses the
// format. The main loop's lock is held.
pa_stream* NewPulseStream(PulseConnection& connection, const char* name, const pa_sample_spec& spec);

// The flags that keep a stream on the device it was opened on (empty: the default device, which
// it follows). The server would otherwise move the stream to the default device when its device
// goes away (a unit unplugged); it fails instead, as a wave device's stream does, and the run
// through it ends.
pa_stream_flags_t StayOnDevice(const std::string& device);

// Buffer attributes that leave every value to the server; the caller sets the one it cares about.
pa_buffer_attr ServerChosenBufferAttr();

// Waits, without the main loop's lock, until the server has created or refused the stream:
// MMSYSERR_NODRIVER when it does not answer in time, MMSYSERR_BADDEVICEID when the device is gone,
// MMSYSERR_ERROR for any other refusal.
MMRESULT AwaitPulseStream(PulseConnection& connection, pa_stream* stream);

// Marks every queued buffer done, empties the queue and signals the event if any was queued.
void HandBackQueued(std::deque<WAVEHDR*>& queue, WaveEvent& event);

// Disconnects and frees the stream (nothing when it is nullptr), clearing its callbacks first.
// The main loop's lock is held.
void ReleasePulseStream(pa_stream*& stream);

}  // namespace kv

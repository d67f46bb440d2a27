/*
 * A scripted fake of the wave and mixer device API, installed as the process-wide mixer system for
 * as long as the object lives. Tests build mixers out of destinations, source lines and controls,
 * and each kind of id is handed out in order by a single counter. The query methods walk these
 * vectors and return MMSYSERR or MIXERR codes the way the real calls would. Failures are injected
 * per object through fields such as capsFailures, idError, readError, readsBeforeError,
 * failValueReads and mixerCount_. Every control write is logged in writes_ before it is applied.
 */
#include "tests/audio/FakeMixerSystem.h"

#include <algorithm>
#include <stdexcept>

namespace kv::test {

// The current system is captured before this one is installed, so the destructor can put it back
// and nested fakes unwind in order.
FakeMixerSystem::FakeMixerSystem() : previous_(&Mixers()) { SetMixerSystem(this); }

FakeMixerSystem::~FakeMixerSystem() { SetMixerSystem(previous_); }

// Builds one mixer whose wave-in and wave-out devices share the product name. Destination 0 is
// wave-in, carrying record volume and mute on the line itself, and destination 1 is speakers,
// carrying master volume and mute. The indexes 0 and 1 come from the order of the calls. When
// waveSource is false, the wave ids stay zero from CardIds{}.
FakeMixerSystem::CardIds FakeMixerSystem::AddSoundCard(const std::string& product, bool waveSource) {
    const auto m = AddMixer(product);
    AddWaveIn(product, m);
    AddWaveOut(product, m);
    CardIds ids{};
    ids.mixer = m;
    AddDestination(m, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    ids.recordVolume = AddControl(m, 0, kNoMixerId, MIXERCONTROL_CONTROLTYPE_VOLUME);
    ids.recordMute = AddControl(m, 0, kNoMixerId, MIXERCONTROL_CONTROLTYPE_MUTE);
    AddDestination(m, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    ids.masterVolume = AddControl(m, 1, kNoMixerId, MIXERCONTROL_CONTROLTYPE_VOLUME);
    ids.masterMute = AddControl(m, 1, kNoMixerId, MIXERCONTROL_CONTROLTYPE_MUTE);
    if (waveSource) {
        AddSource(m, 1, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
        ids.waveVolume = AddControl(m, 1, 0, MIXERCONTROL_CONTROLTYPE_VOLUME);
        ids.waveMute = AddControl(m, 1, 0, MIXERCONTROL_CONTROLTYPE_MUTE);
    }
    return ids;
}

std::uint32_t FakeMixerSystem::AddMixer(const std::string& name) {
    // The mixer's index is its position. capsFailures starts at 0, so caps reads succeed.
    mixers_.push_back({name, {}, 0});
    return static_cast<std::uint32_t>(mixers_.size() - 1);
}

std::uint32_t FakeMixerSystem::AddDestination(std::uint32_t mixer, std::uint32_t componentType,
                                              std::uint32_t channels) {
    auto& destinations = mixers_.at(mixer).destinations;
    Destination d;
    // The destination index is its position in this mixer. Line ids come from a counter shared by
    // all mixers, so they are unique across the whole system. kNoMixerId as the source marks a
    // destination line.
    d.line.info.destination = static_cast<std::uint32_t>(destinations.size());
    d.line.info.source = kNoMixerId;
    d.line.info.lineId = nextLineId_++;
    d.line.info.componentType = componentType;
    d.line.info.channels = channels;
    destinations.push_back(d);
    return d.line.info.destination;
}

std::uint32_t FakeMixerSystem::AddSource(std::uint32_t mixer, std::uint32_t destination,
                                         std::uint32_t componentType, std::uint32_t channels) {
    // at() throws std::out_of_range for an unknown mixer or destination, so mistakes in test setup
    // fail loudly.
    auto& sources = mixers_.at(mixer).destinations.at(destination).sources;
    Line s;
    s.info.destination = destination;
    s.info.source = static_cast<std::uint32_t>(sources.size());
    s.info.lineId = nextLineId_++;
    s.info.componentType = componentType;
    s.info.channels = channels;
    sources.push_back(s);
    return s.info.source;
}

FakeMixerSystem::Line& FakeMixerSystem::LineAt(std::uint32_t mixer, std::uint32_t destination,
                                               std::uint32_t source) {
    Destination& d = mixers_.at(mixer).destinations.at(destination);
    // kNoMixerId picks the destination's own line; any other value indexes its sources.
    return source == kNoMixerId ? d.line : d.sources.at(source);
}

std::uint32_t FakeMixerSystem::AddControl(std::uint32_t mixer, std::uint32_t destination,
                                          std::uint32_t source, std::uint32_t type,
                                          std::uint32_t flags) {
    Line& line = LineAt(mixer, destination, source);
    Control c;
    c.info.controlId = nextControlId_++;
    c.info.controlType = type;
    c.info.flags = flags;
    // One value per channel, all starting at 0; a line with 0 channels still gets one value.
    c.values.assign(line.info.channels == 0 ? 1 : line.info.channels, 0);
    line.controls.push_back(c);
    return c.info.controlId;
}

std::uint32_t FakeMixerSystem::AddList(std::uint32_t mixer, std::uint32_t destination,
                                       std::uint32_t type) {
    // The list describes the sources present when it is added, so sources must be added before it.
    // For example, two sources give items = 2, values {1, 1} and two texts carrying their line
    // ids.
    const std::uint32_t id = AddControl(mixer, destination, kNoMixerId, type);
    Destination& d = mixers_.at(mixer).destinations.at(destination);
    Control& list = d.line.controls.back();
    list.info.items = static_cast<std::uint32_t>(d.sources.size());
    list.values.assign(d.sources.size(), 1);
    for (const Line& s : d.sources) list.texts.push_back({s.info.lineId, 0, "source"});
    return id;
}

void FakeMixerSystem::AddWaveIn(const std::string& name, std::uint32_t mixer, int idError) {
    // A non-zero idError is what mixerGetID returns for this device in place of its mixer.
    waveIn_.push_back({name, mixer, idError});
}

void FakeMixerSystem::AddWaveOut(const std::string& name, std::uint32_t mixer, int idError) {
    waveOut_.push_back({name, mixer, idError});
}

// Searches the destination-line controls first, then the source controls, within one mixer only.
// Returns null for an unknown mixer or id.
FakeMixerSystem::Control* FakeMixerSystem::FindControl(std::uint32_t mixer, std::uint32_t controlId) {
    if (mixer >= mixers_.size()) return nullptr;
    for (Destination& d : mixers_[mixer].destinations) {
        for (Control& c : d.line.controls)
            if (c.info.controlId == controlId) return &c;
        for (Line& s : d.sources)
            for (Control& c : s.controls)
                if (c.info.controlId == controlId) return &c;
    }
    return nullptr;
}

FakeMixerSystem::Control& FakeMixerSystem::ControlById(std::uint32_t mixer, std::uint32_t controlId) {
    Control* c = FindControl(mixer, controlId);
    if (c == nullptr) throw std::out_of_range("no such control");
    return *c;
}

FakeMixerSystem::Line* FakeMixerSystem::LineById(std::uint32_t mixer, std::uint32_t lineId) {
    if (mixer >= mixers_.size()) return nullptr;
    for (Destination& d : mixers_[mixer].destinations) {
        if (d.line.info.lineId == lineId) return &d.line;
        for (Line& s : d.sources)
            if (s.info.lineId == lineId) return &s;
    }
    return nullptr;
}

std::uint32_t FakeMixerSystem::waveInGetNumDevs() { return static_cast<std::uint32_t>(waveIn_.size()); }

int FakeMixerSystem::waveInGetProductName(std::uint32_t device, std::string& name) {
    if (device >= waveIn_.size()) return MMSYSERR_BADDEVICEID;
    name = waveIn_[device].name;
    return MMSYSERR_NOERROR;
}

std::uint32_t FakeMixerSystem::waveOutGetNumDevs() { return static_cast<std::uint32_t>(waveOut_.size()); }

int FakeMixerSystem::waveOutGetProductName(std::uint32_t device, std::string& name) {
    if (device >= waveOut_.size()) return MMSYSERR_BADDEVICEID;
    name = waveOut_[device].name;
    return MMSYSERR_NOERROR;
}

std::uint32_t FakeMixerSystem::mixerGetNumDevs() {
    // A non-negative mixerCount_ overrides the real count. For example, 3 with one mixer built
    // makes mixers 1 and 2 answer BADDEVICEID.
    return mixerCount_ >= 0 ? static_cast<std::uint32_t>(mixerCount_)
                            : static_cast<std::uint32_t>(mixers_.size());
}

int FakeMixerSystem::mixerGetDevCaps(std::uint32_t mixer, MixerCaps& caps) {
    if (mixer >= mixers_.size()) return MMSYSERR_BADDEVICEID;
    Mixer& m = mixers_[mixer];
    // Counts down, so capsFailures = 2 fails the first two calls with NODRIVER and lets the third
    // succeed.
    if (m.capsFailures > 0) {
        --m.capsFailures;
        return MMSYSERR_NODRIVER;
    }
    caps.name = m.name;
    caps.destinations = static_cast<std::uint32_t>(m.destinations.size());
    return MMSYSERR_NOERROR;
}

int FakeMixerSystem::mixerGetID(std::uint32_t device, bool waveOut, std::uint32_t& mixer) {
    const auto& devices = waveOut ? waveOut_ : waveIn_;
    if (device >= devices.size()) return MMSYSERR_BADDEVICEID;
    if (devices[device].idError != MMSYSERR_NOERROR) return devices[device].idError;
    mixer = devices[device].mixer;
    return MMSYSERR_NOERROR;
}

int FakeMixerSystem::ReadLine(Line& line, MixerLine& out) {
    // readError fails every read. readsBeforeError counts successful reads: with 1 the first read
    // succeeds and later ones fail; a negative value turns the limit off.
    if (line.readError != MMSYSERR_NOERROR) return line.readError;
    if (line.readsBeforeError >= 0 && line.reads >= line.readsBeforeError) return MMSYSERR_ERROR;
    ++line.reads;
    // The control count is taken from the live vector, so it reflects controls added after the
    // line.
    out = line.info;
    out.controls = static_cast<std::uint32_t>(line.controls.size());
    return MMSYSERR_NOERROR;
}

int FakeMixerSystem::mixerGetDestinationLine(std::uint32_t mixer, std::uint32_t destination,
                                             MixerLine& line) {
    if (mixer >= mixers_.size()) return MMSYSERR_BADDEVICEID;
    auto& destinations = mixers_[mixer].destinations;
    if (destination >= destinations.size()) return MIXERR_INVALLINE;
    const int result = ReadLine(destinations[destination].line, line);
    // Set even when the read failed, while the rest of line is filled only on success.
    line.connections = static_cast<std::uint32_t>(destinations[destination].sources.size());
    return result;
}

int FakeMixerSystem::mixerGetSourceLine(std::uint32_t mixer, std::uint32_t destination,
                                        std::uint32_t source, MixerLine& line) {
    if (mixer >= mixers_.size()) return MMSYSERR_BADDEVICEID;
    auto& destinations = mixers_[mixer].destinations;
    if (destination >= destinations.size() || source >= destinations[destination].sources.size())
        return MIXERR_INVALLINE;
    return ReadLine(destinations[destination].sources[source], line);
}

int FakeMixerSystem::mixerGetLineControl(std::uint32_t mixer, std::uint32_t lineId,
                                         std::uint32_t controlType, MixerControl& control) {
    Line* line = LineById(mixer, lineId);
    if (line == nullptr) return MIXERR_INVALLINE;
    // Returns the first control of the requested type on the line found by id, whether destination
    // or source line.
    for (const Control& c : line->controls) {
        if (c.info.controlType == controlType) {
            control = c.info;
            return MMSYSERR_NOERROR;
        }
    }
    return MMSYSERR_INVALPARAM;
}

int FakeMixerSystem::mixerGetListTexts(std::uint32_t mixer, std::uint32_t controlId,
                                       std::uint32_t items, std::vector<MixerListText>& texts) {
    Control* c = FindControl(mixer, controlId);
    // The caller must ask for exactly the number of items the control declares.
    if (c == nullptr || items != c->info.items) return MMSYSERR_INVALPARAM;
    texts = c->texts;
    return MMSYSERR_NOERROR;
}

int FakeMixerSystem::mixerGetControlValues(std::uint32_t mixer, std::uint32_t controlId,
                                           std::uint32_t, std::uint32_t,
                                           std::vector<std::uint32_t>& values) {
    Control* c = FindControl(mixer, controlId);
    if (c == nullptr || c->failValueReads) return MMSYSERR_INVALPARAM;
    values = c->values;
    return MMSYSERR_NOERROR;
}

int FakeMixerSystem::mixerSetControlValues(std::uint32_t mixer, std::uint32_t controlId,
                                           std::uint32_t, std::uint32_t,
                                           const std::vector<std::uint32_t>& values) {
    // Logged before the lookup, so a write to an unknown control still appears in writes_. The
    // values replace the control's values whole, whatever their count.
    writes_.push_back({mixer, controlId, values});
    Control* c = FindControl(mixer, controlId);
    if (c == nullptr) return MMSYSERR_INVALPARAM;
    c->values = values;
    return MMSYSERR_NOERROR;
}

}  // namespace kv::test

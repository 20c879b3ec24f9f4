#include "tamlor/runtime/headless/HeadlessSurface.h"

#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

namespace tamlor::headless {

const char* eventName(int32_t dispid) {
    static const char* const names[] = {"?",       "Change",  "Click",     "DblClick",  "KeyDown",
                                        "KeyPress", "KeyUp",  "MouseDown", "MouseMove", "MouseUp"};
    return dispid >= 1 && dispid <= 9 ? names[dispid] : names[0];
}

std::string describe(const ReceivedEvent& event) {
    std::string text = eventName(event.dispid);
    if (event.args.empty()) return text;
    text += '(';
    for (size_t i = 0; i < event.args.size(); ++i) {
        if (i > 0) text += ',';
        text += toUtf8(event.args[i].toString());
    }
    return text + ')';
}

HeadlessSurface::HeadlessSurface(HeadlessHost& host, Recording recording)
    : host_(host), recording_(recording) {}

HeadlessSurface::~HeadlessSurface() = default;

TextBox& HeadlessSurface::createTextBox(const TextBoxDesign& design) {
    box_ = std::make_unique<HeadlessTextBox>(host_, design);
    box_->setInputEnabled(enabled_);
    return *box_;
}

HeadlessTextBox& HeadlessSurface::box() {
    if (!box_) raise(ErrorKind::InvalidArgument, "no control is sited on this surface");
    return *box_;
}

void HeadlessSurface::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (box_) {
        box_->setInputEnabled(enabled);
        if (!enabled) box_->loseFocus();
    }
}

void HeadlessSurface::setSize(float width, float height) {
    width_ = width;
    height_ = height;
    resizeControl();
}

void HeadlessSurface::PropertyChanged(std::u16string_view name) {
    if (recording()) changed_.emplace_back(name);
}

void HeadlessSurface::RaiseEvent(int32_t dispid, std::span<Variant> args) {
    if (!recording()) {
        if (auto found = handlers_.find(dispid); found != handlers_.end() && found->second) {
            const Handler handler = found->second;  // it may replace itself
            handler(args);
        }
        return;
    }
    // The entry is made when the host receives the event, so that events a handler causes come
    // after it; its arguments are updated to what the handler left once it returns. The handler
    // runs from a copy, since it may replace itself, and may have cleared the log meanwhile.
    // A handler may destroy this surface (the host closing its form).
    const size_t entry = events_.size();
    const size_t clears = clears_;
    events_.push_back({dispid, std::vector<Variant>(args.begin(), args.end())});
    if (auto found = handlers_.find(dispid); found != handlers_.end() && found->second) {
        const Handler handler = found->second;
        const Watch surface = lifetime_.watch();
        handler(args);
        if (surface.alive() && clears == clears_) events_[entry].args.assign(args.begin(), args.end());
    }
}

std::vector<std::string> HeadlessSurface::eventLog() const {
    std::vector<std::string> log;
    log.reserve(events_.size());
    for (const ReceivedEvent& event : events_) log.push_back(describe(event));
    return log;
}

}  // namespace tamlor::headless

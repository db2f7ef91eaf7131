#include "core/Messages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
constexpr size_t INITIAL_CAPACITY = 128;
bool s_Trace = false;
} // namespace

void Messages::Initialize() {
    m_Instance = std::make_unique<Messages>();
    m_Instance->m_MessageData.reserve(INITIAL_CAPACITY);
}

void Messages::Deinitialize() {
    m_Instance.reset();
}

void Messages::SetTrace(bool trace) {
    s_Trace = trace;
}

bool Messages::IsTracing() {
    return s_Trace;
}

void Messages::Trace(std::string_view what) {
    if (s_Trace) engine::Log::Info("frame " + std::to_string(engine::Time::FrameCount()) + ": " + std::string(what));
}

Messages::MessageData* Messages::GetMessageData(std::string_view messageID) {
    for (MessageData& data : m_Instance->m_MessageData) {
        if (data.MessageID == messageID) return &data;
    }
    return nullptr;
}

void Messages::Send(std::string_view messageID, const MessageArg& sender, const MessageArg& param) {
    if (!m_Instance) return;
    if (s_Trace) Trace("message " + std::string(messageID));
    MessageData* data = GetMessageData(messageID);
    if (!data) return;
    // Walk by position, reading the length again each step: subscriptions added during the delivery are called in
    // it. Removals during a delivery only blank their entry, so no one else moves and misses the message. The
    // entry list may grow (a subscription to a new identifier) during a callback: find our entry by position.
    DeliveryScope scope(size_t(data - m_Instance->m_MessageData.data()));
    Messages* bus = scope.bus;
    for (size_t i = 0; bus == m_Instance.get() && i < bus->m_MessageData[scope.index].Subscribers.size(); ++i) {
        Callback callback = bus->m_MessageData[scope.index].Subscribers[i];
        if (callback.receiver) callback.thunk(callback.receiver, callback.method, sender, param);
    }
}

Messages::DeliveryScope::DeliveryScope(size_t messageIndex) : bus(m_Instance.get()), index(messageIndex) {
    ++bus->m_MessageData[index].delivering;
}

Messages::DeliveryScope::~DeliveryScope() {
    if (bus != m_Instance.get()) return; // a callback tore the bus down
    MessageData& done = bus->m_MessageData[index];
    if (--done.delivering == 0 && done.hasRemoved) {
        auto& subs = done.Subscribers;
        subs.erase(std::remove_if(subs.begin(), subs.end(), [](const Callback& c) { return !c.receiver; }), subs.end());
        done.hasRemoved = false;
    }
}

void Messages::Add(std::string_view messageID, const Callback& callback) {
    if (!m_Instance) return;
    MessageData* data = GetMessageData(messageID);
    if (!data) {
        m_Instance->m_MessageData.push_back(MessageData{std::string(messageID), {}, 0, false});
        data = &m_Instance->m_MessageData.back();
    }
    data->Subscribers.push_back(callback);
}

void Messages::Remove(std::string_view messageID, const Callback& callback) {
    if (!m_Instance) return;
    MessageData* data = GetMessageData(messageID);
    if (!data) return;
    auto& subs = data->Subscribers;
    auto it = std::find_if(subs.begin(), subs.end(), [&](const Callback& c) { return c.SameAs(callback); });
    if (it == subs.end()) return;
    if (data->delivering > 0) {
        it->receiver = nullptr;
        data->hasRemoved = true;
    } else {
        subs.erase(it);
    }
}

bool Messages::IsDelivering(std::string_view messageID) {
    MessageData* data = m_Instance ? GetMessageData(messageID) : nullptr;
    return data && data->delivering > 0;
}

size_t Messages::SubscriberCount(std::string_view messageID) {
    if (!m_Instance) return 0;
    MessageData* data = GetMessageData(messageID);
    if (!data) return 0;
    return size_t(std::count_if(data->Subscribers.begin(), data->Subscribers.end(),
                                [](const Callback& c) { return c.receiver != nullptr; }));
}

// What a widget calls when it fires (a click, a new slider value, a pointer entry): named operations
// of behaviours, wired by scene builders and resolved through the behaviours' type tables, and
// listeners added by code. Operations run first, in wiring order, then listeners.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeInfo.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

template <class... Args> class UiEvent {
public:
    struct OperationCall {
        Handle<Behaviour> target;
        std::string operation;
        Value argument; // empty: the event's own value, for operations that take one
    };

    // Binds `operation` of `target`'s type. With no argument, an operation that takes one receives
    // the event's value (a slider's value, a drop-down's index); otherwise it receives `argument`.
    void AddOperation(Behaviour* target, std::string operation, Value argument = {}) {
        if (!target) {
            Log::Error("UI event: no target for operation '" + operation + "'");
            return;
        }
        if (!target->GetType().FindOperation(operation))
            Log::Error("UI event: " + target->GetType().name() + " has no operation '" + operation + "'");
        operations_.push_back({Handle<Behaviour>(target), std::move(operation), std::move(argument)});
    }
    // Returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    // Removes the code listeners; operations wired by the scene stay.
    void RemoveAllListeners() { listeners_.clear(); }
    // Removes everything, wired operations too.
    void Clear() {
        operations_.clear();
        listeners_.clear();
    }

    const std::vector<OperationCall>& operations() const { return operations_; }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls everything bound. Handlers may rewire the event while it runs; the calls already
    // collected still run.
    void Invoke(Args... args) const {
        auto operations = operations_;
        auto listeners = listeners_;
        for (const OperationCall& call : operations) {
            Behaviour* b = call.target.Get();
            if (!b) {
                Log::Warning("UI event: the target of '" + call.operation + "' is gone");
                continue;
            }
            b->CallOperation(call.operation, std::holds_alternative<std::monostate>(call.argument)
                                                 ? EventValue(args...)
                                                 : call.argument);
        }
        for (const auto& l : listeners)
            l.second(args...);
    }

private:
    // The value an event hands to an operation bound without an argument.
    static Value EventValue() { return {}; }
    static Value EventValue(float v) { return v; }
    static Value EventValue(int v) { return v; }
    static Value EventValue(bool v) { return v; }
    template <class Other> static Value EventValue(const Other&) { return {}; }

    std::vector<OperationCall> operations_;
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int lastId_ = 0;
};

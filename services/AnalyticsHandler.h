// Starts the analytics service once for the whole game: its dependency check first, and the service
// only when that answers available. It lives on the persistent services object.
#pragma once

#include "platform/engine/Behaviour.h"

class AnalyticsHandler : public Behaviour {
    PARKYARD_BEHAVIOUR(AnalyticsHandler)
public:
    static inline Handle<AnalyticsHandler> _instance;

    void Awake() override;
    void Start() override;

    static void Describe(TypeBuilder<AnalyticsHandler>& t);
};

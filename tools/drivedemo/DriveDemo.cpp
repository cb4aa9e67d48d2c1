// A headless drive in a small yard: the car pulls away, bumps a crate once, backs off, drives a lap
// around the crate through a parking spot's trigger, and stops. Every physics notification the car
// gets is printed; the exit status says whether it got exactly one bump and one pass through the spot.
//
//   drivedemo [--quiet]
#include "tests/support/DemoYard.h"
#include "tests/support/SampleCar.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/VehiclePhysics.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
bool gQuiet = false;

// Prints what the car hears, and counts it.
class EventPrinter : public Behaviour {
public:
    int bumps = 0, spotEnters = 0, spotExits = 0, others = 0;

    void OnCollisionEnter(const Collision& c) override {
        const ContactPoint& p = c.GetContact(0);
        Print("OnCollisionEnter", c.gameObject()->name, c.gameObject()->tag,
              " at (" + Fixed(p.point.x) + ", " + Fixed(p.point.y) + ", " + Fixed(p.point.z) + "), " +
                  std::to_string(c.contactCount()) + " contact points");
        if (c.gameObject()->name == "Crate")
            ++bumps;
        else
            ++others;
    }
    void OnCollisionExit(const Collision& c) override {
        Print("OnCollisionExit", c.gameObject()->name, c.gameObject()->tag, "");
    }
    void OnTriggerEnter(Collider& other) override {
        Print("OnTriggerEnter", other.gameObject()->name, other.gameObject()->tag, "");
        if (other.gameObject()->name == "ParkingSpot")
            ++spotEnters;
        else
            ++others;
    }
    void OnTriggerExit(Collider& other) override {
        Print("OnTriggerExit", other.gameObject()->name, other.gameObject()->tag, "");
        if (other.gameObject()->name == "ParkingSpot") ++spotExits;
    }

private:
    static std::string Fixed(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }
    void Print(const char* what, const std::string& name, const std::string& tag, const std::string& rest) {
        Vector3 p = transform()->position();
        std::printf("[%6.2f s] %-17s %-12s tag %-10s car at (%.2f, %.2f, %.2f)%s\n", Time::time(), what,
                    name.c_str(), tag.c_str(), p.x, p.y, p.z, rest.c_str());
    }
};

// Writes the car's inputs every fixed step, as the game's input adapter does: up to the crate at a
// walking pace, back off after the bump, then a lap around the crate by way points, then the brake.
class DemoDriver : public Behaviour {
public:
    VehiclePhysics* car = nullptr;
    EventPrinter* events = nullptr;
    bool finished = false;

    void FixedUpdate() override {
        float speed = car->speed();
        car->brakeInput = 0.0f;
        car->steerInput = 0.0f;
        switch (phase_) {
        case Phase::Approach:
            car->throttleInput = speed < 3.0f ? 0.5f : 0.0f;
            if (events->bumps > 0) Next(Phase::BackOff);
            break;
        case Phase::BackOff:
            car->throttleInput = speed > -2.0f ? -0.6f : 0.0f;
            if (Time::time() - since_ > 1.5f) Next(Phase::Lap);
            break;
        case Phase::Lap:
            FollowWayPoints(speed);
            break;
        case Phase::Stop:
            car->throttleInput = 0.0f;
            car->brakeInput = 1.0f;
            if (std::fabs(speed) < 0.01f && Time::time() - since_ > 1.0f) finished = true;
            break;
        }
        if (!gQuiet && ++steps_ % 50 == 0) {
            Vector3 p = transform()->position();
            std::printf("[%6.2f s]   car at (%.2f, %.2f, %.2f) heading %5.1f, %.2f m/s\n", Time::time(), p.x,
                        p.y, p.z, transform()->eulerAngles().y, speed);
        }
    }

private:
    enum class Phase { Approach, BackOff, Lap, Stop };

    void Next(Phase phase) {
        phase_ = phase;
        since_ = Time::time();
    }

    // Steers at the next way point: one lap around the crate, east side first, through the parking spot.
    void FollowWayPoints(float speed) {
        static const std::vector<Vector3> points = {{4, 0, 9},     {5.5f, 0, 12},  {4, 0, 15.5f},
                                                    {0, 0, 17.5f}, {-4, 0, 15.5f}, {-5.5f, 0, 12},
                                                    {-4, 0, 8},    {0, 0, 6}};
        Vector3 here = transform()->position();
        Vector3 local = transform()->InverseTransformDirection(points[next_] - here);
        float angle = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
        car->steerInput = Mathf::Clamp(angle / 35.0f, -1.0f, 1.0f);
        car->throttleInput = speed < 3.0f ? 0.5f : 0.0f;
        Vector3 flat = points[next_] - here;
        flat.y = 0.0f;
        if (Vec3::Magnitude(flat) < 2.0f && ++next_ == points.size()) Next(Phase::Stop);
    }

    Phase phase_ = Phase::Approach;
    float since_ = 0.0f;
    size_t next_ = 0;
    int steps_ = 0;
};
} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        gQuiet |= std::strcmp(argv[i], "--quiet") == 0;
    Log::SetEcho(true);

    MakeDemoYard();
    const TestCar car = MakeCar(Vec3::zero, 0.0f, "PlayerCar");
    GameObject* root = car.root;
    VehiclePhysics* vehicle = car.vehicle;
    auto* events = root->AddComponent<EventPrinter>();
    auto* driver = root->AddComponent<DemoDriver>();
    driver->car = vehicle;
    driver->events = events;

    std::printf("drive around a crate: the car starts at the origin facing +Z, the crate is 12 m ahead\n");
    Engine& engine = Engine::Get();
    for (int frame = 0; frame < 60 * 60 && !driver->finished; ++frame)
        engine.RunFrames(1);

    Vector3 p = root->transform()->position();
    std::printf("done after %.2f s at (%.2f, %.2f, %.2f): %d bump, %d enter and %d exit of the parking spot, "
                "%d other events\n",
                Time::time(), p.x, p.y, p.z, events->bumps, events->spotEnters, events->spotExits,
                events->others);
    bool ok = driver->finished && events->bumps == 1 && events->spotEnters == 1 && events->spotExits == 1 &&
              events->others == 0;
    Engine::Reset();
    return ok ? 0 : 1;
}

#pragma once

// Forward declarations of the engine layer's main types, for headers that only pass them around.

#include <memory>

namespace Stage
{
class World;
class Object;
class SceneObject;
class Component;
class Transform;
class Scene;
class Console;
class Dispatcher;
class Device;
class InputDriver;
class WallClockSource;
class CloneContext;
class FieldReader;
class ComponentRegistry;
class Routine;
class RoutineHandle;
class AsyncOperation;
class InstantiateOperation;
struct WorldOptions;
struct DeviceProfile;
struct FrameView;

template <class T> class Ref;
template <class... Args> class Event;

// Assets are shared: a holder keeps its asset alive, and `IsAlive` tells whether it was killed.
template <class T> using AssetPtr = std::shared_ptr<T>;
} // namespace Stage

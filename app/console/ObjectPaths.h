// Object addressing for the console: "a/b/c" is an object named c below one named b below one named
// a, at any depth, in any loaded scene, active or not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class GameObject;

std::vector<GameObject*> FindByPath(std::string_view path);
// The names from the scene root down to the object, joined by '/'.
std::string FullPath(const GameObject* go);

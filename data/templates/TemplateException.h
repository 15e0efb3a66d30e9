#pragma once

#include <stdexcept>
#include <string>

namespace Brannock::Engine::Utilities
{

// A template document could not be read: it is missing, a required attribute or element is absent, or
// a text is refused by its type rule. Template readers never catch it; it ends the configuration load.
class TemplateException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Brannock::Engine::Utilities

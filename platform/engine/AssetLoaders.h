#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Engine
{

// Turns a data file into a typed record, one loader per record type; Resources and asset bundles
// share the registry. The extension is the file kind Resources looks for ("json" for
// "<path>.json"); bundles name their files in the manifest. A parser throws on bad input.
class AssetLoaders
{
public:
    template <class T>
    using Parser = std::function<std::shared_ptr<T>(const std::string& text)>;

    struct Loader
    {
        std::string extension;
        std::function<std::shared_ptr<void>(const std::string& text)> parse;
    };

    // Registering a type twice is an error (std::invalid_argument).
    template <class T>
    void Register(std::string extension, Parser<T> parse)
    {
        Add(typeid(T), Loader{std::move(extension), [parse = std::move(parse)](const std::string& text)
                              { return std::static_pointer_cast<void>(parse(text)); }});
    }

    bool Has(std::type_index type) const { return loaders_.count(type) != 0; }
    // nullptr when the type has no loader.
    const Loader* Find(std::type_index type) const
    {
        auto it = loaders_.find(type);
        return it != loaders_.end() ? &it->second : nullptr;
    }

private:
    void Add(std::type_index type, Loader loader)
    {
        if (!loaders_.emplace(type, std::move(loader)).second)
            throw std::invalid_argument(std::string("AssetLoaders: a loader for ") + type.name() +
                                        " is already registered");
    }

    std::map<std::type_index, Loader> loaders_;
};

} // namespace Engine

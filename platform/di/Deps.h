#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// How a class declares what it needs and what it provides, without reflection:
//
//   class SaveManager final : public ISaveManager, public Di::ITickable
//   {
//   public:
//       using Interfaces = Di::Implements<ISaveManager, Di::ITickable>;
//       using Inject = Di::Deps<IFileIO&, Di::Named<"Start", IOverlay&>, std::vector<IFix*>>;
//       SaveManager(IFileIO& files, IOverlay& overlay, std::vector<IFix*> fixes);
//   };
//
// A dependency is `T&` (required), `std::vector<T*>` (every binding of T, in binding order,
// possibly none), `Di::Optional<T&>` (passed as `T*`, null when unbound) or any of these
// wrapped in `Di::Named<"Id", ...>`. Scene components declare `InjectConstruct` the same way
// and receive their dependencies through `Construct(...)`, gathered in one aggregate when they
// name one `Services` (its members in the order of `InjectConstruct`, held by reference):
//
//   class TileButton final : public Engine::Behaviour, public Di::Injectable<TileButton>
//   {
//   public:
//       struct Services
//       {
//           ISnapGrid& board;
//           Di::SignalBus& signals;
//       };
//       using InjectConstruct = Di::Deps<ISnapGrid&, Di::SignalBus&>;
//       void Construct(Services services) { services_.emplace(std::move(services)); }
//
//   private:
//       std::optional<Services> services_;
//   };
//
// Until Construct has run the optional is empty. A hook, and a member that a component made
// without a container still answers (a view's show and hide, a label's text), checks `services_`
// and leaves the services' part out; every other member reaches them through `services_.value()`,
// which throws rather than dereference.
namespace Di
{

// A string literal usable as a template argument, for ids written next to a dependency.
template <std::size_t N>
struct FixedString
{
    char text[N]{};
    constexpr FixedString(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    constexpr std::string_view View() const { return std::string_view(text, N - 1); }
};

// The dependencies of a constructor (`Inject`) or of a `Construct` member (`InjectConstruct`),
// in parameter order. Runtime arguments of a factory follow them.
template <class... Dependencies>
struct Deps
{
};

// A dependency asked for under an id.
template <FixedString Id, class Dependency>
struct Named
{
};

// A dependency that may be unbound: `Optional<T&>` is passed as `T*`.
template <class Dependency>
struct Optional
{
};

// The interfaces a class implements, listed once; "all interfaces" bindings bind each of them.
template <class... Interfaces>
struct Implements
{
};

} // namespace Di

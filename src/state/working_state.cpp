#include "state/working_state.h"

namespace vendora {

namespace {
std::unique_ptr<WorkingState> &state()
{
    static std::unique_ptr<WorkingState> s = std::make_unique<WorkingState>();
    return s;
}
} // namespace

WorkingState &ws()
{
    return *state();
}

void resetWorkingState()
{
    state() = std::make_unique<WorkingState>();
}

void raiseObjectNotSet(const char *name, const char *source)
{
    throw RuntimeError(91, QLatin1String(source), QStringLiteral("Object variable not set (%1)").arg(QLatin1String(name)));
}

host::CCommonLibrary &WorkingState::commonLibrary() const
{
    return requireHost(gCommonLibrary, "CCommonLibrary");
}

host::CCompany &WorkingState::company() const
{
    return requireHost(gCompany, "CCompany");
}

host::COtherServices &WorkingState::otherServices() const
{
    return requireHost(gOtherServices, "COtherServices");
}

host::HostUI &WorkingState::hostUI() const
{
    return requireHost(gHostUI, "gHostUI");
}

namespace CCommonFunctions {

void FlushGlobalCols()
{
    WorkingState &s = ws();
    s.gMarketplaces = std::make_shared<MarketplaceCol>();
    s.gMPConfigs = std::make_shared<MPConfigCol>();
    s.gPymtConfigs = std::make_shared<PymtConfigCol>();
    s.gGSTINs = Collection<QString>();
    s.gLocations = Collection<std::shared_ptr<MarketplaceCol>>();
    s.gLocationMPConfigs = Collection<std::shared_ptr<MPConfigCol>>();
    s.gLocationPymtConfigs = Collection<std::shared_ptr<PymtConfigCol>>();
    s.linksUnknownToService.clear();
    s.gEEAccDet.EmailID.clear();
    s.gEEAccDet.EE_LocationID.clear();
    s.gEEAccDet.EE_EmailID.clear();
    s.gEEAccDet.EE_Password.clear();
    s.gEEAccDet.JWT.clear();
    s.gEEAccDet.X_API_KEY.clear();
    s.gEEAccDet.UID = 0;
    s.gEEAccDet.EEUser = false;
    s.gDataVersion = 0;
    s.gPelanLatestVersion = 0;
}

namespace {

// The location's collection under its key. A location without one gets a new empty collection, kept under
// its key so that what is added through the current one stays the location's and is there after switching
// away and back.
template<typename Col>
std::shared_ptr<Col> locationCollection(Collection<std::shared_ptr<Col>> &perLocation, const QString &locationKey)
{
    if (auto *found = perLocation.Find(locationKey))
        return *found;
    auto created = std::make_shared<Col>();
    perLocation.Add(created, locationKey);
    return created;
}

} // namespace

void SwitchLocation(const QString &locationKey)
{
    WorkingState &s = ws();
    // A location without links raises for the caller, as a look-up of a missing key does.
    s.gMarketplaces = s.gLocations.Item(locationKey);
    s.gMPConfigs = locationCollection(s.gLocationMPConfigs, locationKey);
    s.gPymtConfigs = locationCollection(s.gLocationPymtConfigs, locationKey);
}

} // namespace CCommonFunctions

} // namespace vendora

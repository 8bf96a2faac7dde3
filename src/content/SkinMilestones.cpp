// What earns each saucer of the shop. The first ones come within a few runs of
// a new profile (a first run hoards about six objects and makes a few thousand),
// later ones are spaced for a long game, and the last ones wait on the map's
// zones, which open once a run passes about half a million.

#include "menus/SkinMilestones.h"

namespace {
using M = SkinMilestones;
}  // namespace

const std::array<SkinMilestones::Milestone, SkinMilestones::kProductCount> SkinMilestones::kTable =
    {{
        {M::KindNone, 0},      // 0: the saucer every player starts with
        {M::KindHoarded, 20},  // about three runs in
        {M::KindRuns, 8},          {M::KindProfit, 100000},  // about ten runs
        {M::KindBest, 15000},      {M::KindHoarded, 150},    {M::KindRuns, 25},
        {M::KindProfit, 500000},   {M::KindBest, 30000},     {M::KindHoarded, 500},
        {M::KindRuns, 50},         {M::KindProfit, 1000000}, {M::KindBest, 50000},
        {M::KindHoarded, 1000},    {M::KindRuns, 100},       {M::KindProfit, 2500000},
        {M::KindBest, 100000},     {M::KindHoarded, 2500},   {M::KindProfit, 5000000},
        {M::KindBest, 250000},     {M::KindHoarded, 5000},   {M::KindRuns, 250},
        {M::KindProfit, 10000000}, {M::KindZone, 2},  // the map's zones, by explore level
        {M::KindZone, 4},          {M::KindZone, 6},         {M::KindZone, 8},
        {M::KindZone, 11},         {M::KindZone, 15},        {M::KindZone, 20},
        {M::KindZone, 26},
    }};

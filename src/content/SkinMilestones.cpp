// What earns each saucer of the shop. The first ones come within a few runs of
// a new profile (a first run hoards about six objects and makes a few thousand),
// later ones are spaced for a long game, and the last ones wait on the map's
// zones, which open once a run passes about half a million.

#include "menus/SkinMilestones.h"

namespace {
using M = SkinMilestones;
}  // namespace

const std::array<SkinMilestones::Milestone, SkinMilestones::cPRODUCT_COUNT> SkinMilestones::kTable =
    {{
        {M::KIND_NONE, 0},      // 0: the saucer every player starts with
        {M::KIND_HOARDED, 20},  // about three runs in
        {M::KIND_RUNS, 8},          {M::KIND_PROFIT, 100000},  // about ten runs
        {M::KIND_BEST, 15000},      {M::KIND_HOARDED, 150},    {M::KIND_RUNS, 25},
        {M::KIND_PROFIT, 500000},   {M::KIND_BEST, 30000},     {M::KIND_HOARDED, 500},
        {M::KIND_RUNS, 50},         {M::KIND_PROFIT, 1000000}, {M::KIND_BEST, 50000},
        {M::KIND_HOARDED, 1000},    {M::KIND_RUNS, 100},       {M::KIND_PROFIT, 2500000},
        {M::KIND_BEST, 100000},     {M::KIND_HOARDED, 2500},   {M::KIND_PROFIT, 5000000},
        {M::KIND_BEST, 250000},     {M::KIND_HOARDED, 5000},   {M::KIND_RUNS, 250},
        {M::KIND_PROFIT, 10000000}, {M::KIND_ZONE, 2},  // the map's zones, by explore level
        {M::KIND_ZONE, 4},          {M::KIND_ZONE, 6},         {M::KIND_ZONE, 8},
        {M::KIND_ZONE, 11},         {M::KIND_ZONE, 15},        {M::KIND_ZONE, 20},
        {M::KIND_ZONE, 26},
    }};

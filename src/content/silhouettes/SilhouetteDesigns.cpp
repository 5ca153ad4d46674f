// The drawings of the 76 target silhouettes. x runs over the target's length (0 = left end),
// r over the blank's usable radius (1 = just under the blank's surface). Each is drawn for
// the blank of the level that shows it, listed here in level order; the levels grow from a
// plain taper to pieces with rings, coves and beads, and none asks for a groove narrower than
// the Narrow chisel or a face the tools cannot reach from outside.
#include <array>
#include <cstddef>

#include "content/silhouettes/SilhouetteDesign.h"

namespace qh {

namespace {

using S = SilhouetteSeg;

// The one-letter-or-two helpers keep the drawings below readable as a path: each call describes
// the stretch that arrives at its node, so the shape belongs to the node on its right. The first
// node of a list has no stretch before it and only sets the starting radius, which is why the
// lists open with L. A straight run between equal radii is a cylinder, between different ones a
// cone: the taper goes from .42 at x = 0 to .98 at x = 1 and so passes .70 at x = .5.
SilhouetteNode L(float x, float r) { return {x, r, S::Line, 0}; }
// A cosine ease leaves and arrives parallel to the axis, so it joins a cylinder or a crest without
// a corner. In the vase it falls from .98 at x = .45 to .4 at x = .78 and passes the mean, .69,
// halfway at x = .615.
SilhouetteNode Sm(float x, float r) { return {x, r, S::Smooth, 0}; }
SilhouetteNode Dm(float x, float r) { return {x, r, S::Dome, 0}; }
// The mirror case of Dm: flat at the smaller radius, steep at the larger, so it runs smoothly out
// of a thin stem and flares late. In the drawer knob, from .3 at x = .3 to .95 at x = .7, the
// radius halfway is only about .39.
SilhouetteNode Ho(float x, float r) { return {x, r, S::Hollow, 0}; }
// r is the radius where the bead ends, not its crest; h is added on top of the chord from the
// previous node. Bd(.8, .4, .58) after L(.2, .4) starts and ends at .4 and peaks at .98 at x = .5.
// When choosing h, keep the crest at or below 1, the usable radius; the wand's beads reach exactly
// that with .8 + .2.
SilhouetteNode Bd(float x, float r, float h) { return {x, r, S::Bead, h}; }
// d is taken off the chord, so the deepest point is not written in the list and has to be worked
// out: Cv(.9, .85, .65) after L(.1, .85) goes down to .2 at x = .5. Keep d smaller than the
// chord's radius there, or the outline would cross the axis.
SilhouetteNode Cv(float x, float r, float d) { return {x, r, S::Cove, d}; }
// The stored 0 is a filler, not a position: a step stands at the previous node's x, so code
// reading the nodes must carry that x forward instead of using this one. In the pulley, L(.22, .5)
// then St(.95) is a face at x = .22 rising from .5 to .95, and the cove after it starts from x =
// .22, r = .95.
SilhouetteNode St(float r) { return {0, r, S::Step, 0}; }

// Pairs a drawing with its number, because the list below is sorted by level and its position says
// nothing about the number. It is needed only while the lookup table is being filled.
struct Entry {
  // Index into the lookup table, expected in 0..75. An entry outside that range is dropped
  // silently, and if a number were used twice the later entry would replace the earlier one.
  int spriteNr;
  // Moved out into the table when that is built, so the Entry is left without its nodes
  // afterwards.
  SilhouetteDesign design;
};

// Builds the whole list anew, with all its node vectors, on each call and returns it by value.
// That is why FindSilhouetteDesign calls it just once, while setting up its table, and why that
// caller is free to move the designs out.
std::vector<Entry> Designs() {
  // Each entry reads: number, then kind, waste left, waste right and nodes. Nodes go from left to
  // right, opening at x = 0 and closing at x = 1, with St taking no x. These positions are
  // fractions of the target, not of the blank: the acorn leaves .1 of the blank's width as waste
  // on the right, so its node at x = .45 lies at .405 of the blank. Each number from 0 to 75
  // appears once; the order of entries does not affect the lookup.
  return {
      // Levels 0-21: woods, one idea each.
      {73, {"taper", 0, 0, {L(0, .42f), L(1, .98f)}}},
      {74, {"bead on a dowel", 0, 0, {L(0, .4f), L(.2f, .4f), Bd(.8f, .4f, .58f), L(1, .4f)}}},
      {75, {"double taper", 0, 0, {L(0, .35f), L(.5f, 1), L(1, .35f)}}},
      {22, {"cove", 0, 0, {L(0, .85f), L(.1f, .85f), Cv(.9f, .85f, .65f), L(1, .85f)}}},
      {18, {"bead between tenons", 0, 0, {L(0, .3f), L(.32f, .3f), Bd(.68f, .3f, .68f), L(1, .3f)}}},
      {19, {"candle holder", 0, 0, {L(0, 1), L(.18f, 1), Ho(.42f, .4f), L(.72f, .45f), Ho(.9f, .9f), L(1, .9f)}}},
      {21, {"vase", 0, 0, {L(0, .7f), L(.08f, .7f), Dm(.45f, .98f), Sm(.78f, .4f), Ho(1, .75f)}}},
      {9, {"drawer knob", 0, 0, {L(0, .3f), L(.3f, .3f), Ho(.7f, .95f), Dm(1, .6f)}}},
      {10, {"pulley", 0, 0, {L(0, .5f), L(.22f, .5f), St(.95f), Cv(.78f, .95f, .35f), St(.5f), L(1, .5f)}}},
      {1, {"rolling pin", 0, 0,
           {L(0, .35f), L(.14f, .35f), Ho(.26f, .92f), L(.74f, .92f), Ho(.86f, .35f), L(.96f, .35f), Dm(1, .2f)}}},
      {4, {"egg on a stub", 0, 0, {L(0, .3f), L(.1f, .3f), Dm(.42f, .95f), Dm(1, .15f)}}},
      {3, {"beaded spindle", 0, 0,
           {L(0, .6f), L(.14f, .6f), Bd(.34f, .6f, .38f), L(.42f, .6f), Bd(.62f, .6f, .38f), L(.7f, .6f),
            Sm(1, .35f)}}},
      {8, {"baluster", 0, 0,
           {L(0, .95f), L(.12f, .95f), St(.7f), Sm(.24f, .42f), L(.29f, .42f), Dm(.5f, .9f), Sm(.8f, .35f), Ho(.9f, .62f),
            St(.95f), L(1, .95f)}}},
      {5, {"pawn", 0, 0,
           {L(0, .95f), L(.1f, .95f), Ho(.45f, .32f), L(.52f, .32f), St(.62f), L(.6f, .62f), St(.3f),
            L(.68f, .3f), Dm(.84f, .78f), Dm(1, .15f)}}},
      {6, {"rook", 0, 0,
           {L(0, .95f), L(.1f, .95f), Ho(.35f, .55f), L(.7f, .62f), St(.92f), L(.8f, .92f), St(.72f), L(.88f, .72f),
            St(.92f), L(1, .92f)}}},
      {7, {"bishop", 0, 0,
           {L(0, .95f), L(.1f, .95f), Ho(.4f, .38f), L(.46f, .38f), St(.62f), L(.54f, .62f), St(.35f),
            L(.62f, .35f), Dm(.78f, .75f), L(.84f, .25f), L(.92f, .25f), Dm(.96f, .42f), Dm(1, .08f)}}},
      {11, {"flanged wheel", 0, 0, {L(0, .45f), L(.28f, .45f), St(.95f), L(.42f, .95f), St(.6f), L(1, .5f)}}},
      {12, {"spinning top", 0, 0, {L(0, .15f), L(.2f, .15f), Ho(.5f, .95f), L(.58f, .95f), L(1, .1f)}}},
      {13, {"button knob", 0, 0, {L(0, .5f), L(.32f, .5f), Dm(.62f, .95f), Dm(1, .55f)}}},
      {48, {"goblet", 0, 0,
            {L(0, .95f), L(.07f, .95f), Ho(.22f, .2f), L(.3f, .2f), Bd(.4f, .2f, .18f), L(.55f, .2f),
             Dm(1, .95f)}}},
      {31, {"candlestick", 0, 0,
            {L(0, .95f), L(.1f, .95f), Ho(.3f, .28f), L(.45f, .28f), Bd(.55f, .28f, .22f), L(.72f, .28f),
             Ho(.86f, .72f), L(.92f, .72f), St(.42f), L(1, .42f)}}},
      {0, {"flared vase", 0, 0, {L(0, .8f), L(.08f, .8f), Dm(.4f, .98f), Sm(.72f, .38f), Ho(1, .85f)}}},

      // Levels 22-38: epoxies, two or three ideas together.
      {47, {"file handle", 0, 0,
            {L(0, .55f), L(.14f, .55f), Bd(.22f, .55f, .2f), L(.28f, .55f), Sm(.65f, .98f), Sm(.92f, .75f),
             Dm(1, .35f)}}},
      {23, {"table leg", 0, 0,
            {L(0, .95f), L(.16f, .95f), St(.65f), L(.22f, .65f), Bd(.3f, .65f, .25f), L(.36f, .65f),
             L(.84f, .42f), L(.9f, .42f), Bd(.96f, .42f, .2f), Dm(1, .25f)}}},
      {28, {"egg cup", 0, 0, {L(0, .9f), L(.08f, .9f), Ho(.3f, .3f), L(.45f, .3f), Dm(.9f, .95f), L(1, .95f)}}},
      {29, {"bowl", 0, 0, {L(0, .42f), L(.12f, .42f), Dm(.8f, .98f), L(.92f, .98f), Dm(1, .9f)}}},
      {36, {"bottle stopper", 0, 0,
            {L(0, .55f), Dm(.2f, .95f), Dm(.42f, .4f), L(.52f, .4f), St(.8f), L(.62f, .8f), St(.45f),
             L(1, .35f)}}},
      {37, {"mushroom", 0, 0, {L(0, .32f), L(.45f, .36f), Dm(.62f, .98f), Dm(1, .12f)}}},
      {38, {"finial", 0, 0,
            {L(0, .45f), L(.1f, .45f), Bd(.22f, .45f, .3f), L(.32f, .45f), Dm(.5f, .85f), Dm(.62f, .3f),
             L(.7f, .3f), L(1, .06f)}}},
      {39, {"apple", 0, 0, {L(0, .28f), Dm(.45f, .98f), Dm(.88f, .32f), St(.13f), L(1, .13f)}}},
      {40, {"queen", 0, 0,
            {L(0, .95f), L(.08f, .95f), Ho(.38f, .32f), L(.44f, .32f), St(.62f), L(.52f, .62f), St(.32f),
             L(.6f, .32f), Ho(.8f, .72f), L(.86f, .72f), Dm(1, .15f)}}},
      {45, {"king", 0, 0,
            {L(0, .95f), L(.08f, .95f), Ho(.36f, .34f), L(.42f, .34f), St(.6f), L(.5f, .6f), St(.34f),
             L(.58f, .34f), Ho(.78f, .68f), L(.84f, .68f), L(.87f, .22f), L(.95f, .22f), St(.38f), L(1, .38f)}}},
      {43, {"salt shaker", 0, 0, {L(0, .9f), L(.1f, .9f), Sm(.45f, .55f), Sm(.85f, .9f), Dm(1, .45f)}}},
      {44, {"pepper mill", 0, 0,
            {L(0, .9f), L(.1f, .9f), Cv(.3f, .9f, .12f), L(.34f, .9f), Sm(.58f, .6f), Sm(.78f, .8f), St(.45f),
             L(.85f, .45f), Dm(.92f, .7f), Dm(1, .2f)}}},
      {41, {"top with a rim", 0, 0, {L(0, .16f), L(.28f, .16f), Ho(.52f, .88f), St(.98f), L(.6f, .98f), Sm(1, .08f)}}},
      {42, {"bell", 0, 0,
            {L(0, .35f), Dm(.08f, .5f), Dm(.16f, .25f), L(.3f, .25f), Sm(.55f, .55f), Ho(.95f, .98f), L(1, .98f)}}},
      {46, {"urn", 0, 0,
            {L(0, .6f), L(.08f, .6f), Ho(.2f, .38f), L(.29f, .38f), Dm(.5f, .98f), Sm(.78f, .45f), L(.84f, .45f), Ho(.95f, .7f),
             L(1, .7f)}}},
      {24, {"beads and coves", 0, 0,
            {L(0, .8f), L(.08f, .8f), Cv(.26f, .8f, .3f), Bd(.34f, .8f, .18f), Cv(.52f, .8f, .3f),
             Bd(.6f, .8f, .18f), Cv(.78f, .8f, .3f), L(.84f, .8f), Sm(1, .45f)}}},

      // Levels 39-49: metals, rings and finer steps.
      {50, {"baluster with rings", 0, 0,
            {L(0, .95f), L(.1f, .95f), St(.75f), L(.16f, .75f), Bd(.22f, .75f, .2f), L(.26f, .75f),
             Sm(.36f, .45f), L(.42f, .45f), Dm(.6f, .92f), Sm(.82f, .38f), L(.88f, .38f), Bd(.94f, .38f, .3f), L(1, .38f)}}},
      {49, {"ball and spire", 0, 0,
            {L(0, .5f), L(.1f, .5f), Dm(.3f, .95f), Dm(.5f, .35f), L(.56f, .35f), Bd(.64f, .35f, .3f),
             L(.7f, .35f), L(1, .06f)}}},
      {25, {"covered urn", 0, 0,
            {L(0, .55f), L(.1f, .55f), Ho(.2f, .35f), L(.29f, .35f), Dm(.5f, .95f), Sm(.66f, .6f), L(.74f, .6f), St(.7f),
             L(.8f, .7f), St(.4f), L(.9f, .4f), Dm(.95f, .6f), Dm(1, .1f)}}},
      {26, {"chamberstick", 0, 0,
            {L(0, .95f), L(.06f, .95f), Ho(.18f, .3f), L(.4f, .3f), Bd(.5f, .3f, .25f), L(.6f, .3f),
             Ho(.82f, .8f), L(.88f, .8f), St(.4f), L(1, .4f)}}},
      {27, {"vase with a lip", 0, 0,
            {L(0, .7f), L(.06f, .7f), Dm(.3f, .98f), Sm(.7f, .32f), L(.78f, .32f), Ho(.92f, .6f), L(.95f, .6f),
             Dm(1, .5f)}}},
      {30, {"ring cone", 0, 0,
            {L(0, .95f), L(.08f, .95f), St(.8f), L(.1f, .8f), L(.86f, .2f), L(.92f, .2f), Dm(.96f, .4f),
             Dm(1, .05f)}}},
      {32, {"lamp base", 0, 0,
            {L(0, .95f), L(.1f, .95f), Sm(.22f, .5f), L(.34f, .5f), St(.7f), L(.4f, .7f), St(.5f), L(.6f, .5f),
             Bd(.66f, .5f, .2f), L(.9f, .5f), St(.75f), L(1, .75f)}}},
      {33, {"honey dipper", 0, 0,
            {L(0, .5f), Dm(.04f, .6f), Dm(.08f, .35f), L(.52f, .35f), St(.9f), L(.6f, .9f), St(.6f), L(.67f, .6f),
             St(.9f), L(.74f, .9f), St(.6f), L(.81f, .6f), St(.9f), L(.88f, .9f), St(.6f), L(.95f, .6f), St(.9f),
             L(1, .9f)}}},
      {34, {"hourglass", 0, 0,
            {L(0, .95f), L(.08f, .95f), St(.7f), L(.12f, .7f), Sm(.5f, .2f), Sm(.88f, .7f), L(.92f, .7f),
             St(.95f), L(1, .95f)}}},
      {35, {"chair spindle", 0, 0,
            {L(0, .55f), L(.12f, .55f), Sm(.3f, .85f), Cv(.46f, .85f, .2f), Bd(.52f, .85f, .12f), L(.56f, .85f),
             Sm(.8f, .5f), L(.88f, .5f), St(.3f), L(1, .3f)}}},

      // Levels 50-71: the last range, finer detail throughout.
      {51, {"ornate goblet", 0, 0,
            {L(0, .85f), Dm(.05f, .98f), Dm(.1f, .8f), Ho(.22f, .22f), L(.3f, .22f), Bd(.37f, .22f, .3f),
             L(.43f, .22f), St(.34f), L(.48f, .34f), St(.22f), L(.54f, .22f), Dm(.94f, .95f), Bd(1, .95f, .04f)}}},
      {52, {"tall vase with beads", 0, 0,
            {L(0, .7f), L(.04f, .7f), Bd(.1f, .7f, .15f), L(.16f, .7f), Dm(.4f, .98f), Sm(.7f, .4f), L(.74f, .4f),
             Bd(.8f, .4f, .2f), L(.84f, .4f), Ho(.97f, .75f), L(1, .75f)}}},
      {53, {"candlestick with a drip pan", 0, 0,
            {L(0, .95f), L(.05f, .95f), Sm(.14f, .62f), L(.19f, .62f), Ho(.3f, .26f), L(.38f, .26f),
             Bd(.46f, .26f, .28f), L(.52f, .26f), L(.72f, .36f), L(.76f, .36f), Ho(.84f, .85f), L(.88f, .85f),
             St(.48f), L(1, .48f)}}},
      {54, {"acorn", 0, .1f, {L(0, .35f), L(.14f, .35f), Ho(.3f, .85f), L(.45f, .9f), St(.75f), Dm(1, .08f)}}},
      {55, {"ornate king", 0, 0,
            {L(0, .9f), Dm(.04f, .98f), Dm(.08f, .85f), Ho(.32f, .34f), L(.36f, .34f), St(.58f), L(.42f, .58f),
             St(.4f), L(.48f, .4f), St(.5f), L(.52f, .5f), St(.34f), L(.58f, .34f), Ho(.78f, .72f), L(.82f, .72f),
             L(.86f, .32f), L(.92f, .32f), St(.55f), L(.96f, .55f), Dm(1, .2f)}}},
      {56, {"baluster with coves", 0, 0,
            {L(0, .95f), L(.1f, .95f), St(.72f), L(.13f, .72f), Cv(.3f, .72f, .25f), L(.34f, .72f), Sm(.44f, .45f),
             L(.5f, .45f), Dm(.66f, .9f), Sm(.82f, .4f), L(.88f, .4f), St(.7f), L(.92f, .7f), St(.95f), L(1, .95f)}}},
      {57, {"rattle", 0, 0,
            {L(0, .35f), Dm(.14f, .95f), Dm(.28f, .3f), L(.34f, .3f), Bd(.4f, .3f, .22f), L(.46f, .3f),
             Bd(.52f, .3f, .22f), L(.58f, .3f), Sm(.8f, .5f), Dm(1, .2f)}}},
      {58, {"pen", 0, 0,
            {L(0, .2f), L(.16f, .7f), L(.2f, .7f), St(.55f), L(.26f, .55f), St(.7f), L(.32f, .7f), St(.55f),
             L(.38f, .55f), St(.8f), L(.85f, .85f), St(.95f), L(.92f, .95f), St(.85f), L(.96f, .85f), Dm(1, .5f)}}},
      {59, {"tall pepper mill", 0, 0,
            {L(0, .9f), L(.06f, .9f), St(.8f), L(.1f, .8f), Sm(.4f, .55f), Sm(.7f, .85f), L(.73f, .85f),
             St(.95f), L(.77f, .95f), St(.6f), L(.84f, .6f), Dm(.92f, .85f), Dm(1, .3f)}}},
      {60, {"newel spindle", 0, 0,
            {L(0, .95f), L(.12f, .95f), L(.15f, .65f), L(.21f, .65f), Bd(.27f, .65f, .3f), L(.32f, .65f),
             Sm(.5f, .35f), L(.55f, .35f), Dm(.68f, .8f), Sm(.82f, .4f), L(.86f, .4f), L(.88f, .95f), L(1, .95f)}}},
      {61, {"lidded box", 0, 0,
            {L(0, .85f), L(.05f, .85f), St(.95f), L(.55f, .95f), St(.8f), L(.61f, .8f), St(.95f), L(.8f, .95f),
             Dm(.86f, .45f), L(.92f, .45f), Dm(.96f, .7f), Dm(1, .2f)}}},
      {62, {"lamp column", 0, 0,
            {L(0, .95f), L(.07f, .95f), Dm(.12f, .7f), L(.16f, .7f), Cv(.3f, .7f, .18f), L(.32f, .7f),
             Sm(.4f, .4f), L(.7f, .42f), Bd(.76f, .42f, .25f), L(.82f, .42f), Bd(.88f, .42f, .25f), L(.94f, .42f),
             St(.6f), L(1, .6f)}}},
      {63, {"onion dome", 0, 0,
            {L(0, .4f), L(.1f, .4f), Bd(.2f, .4f, .3f), L(.27f, .4f), Dm(.5f, .95f), Sm(.62f, .7f), Ho(.8f, .15f),
             L(1, .08f)}}},
      {64, {"ringed top", 0, 0,
            {L(0, .15f), L(.22f, .15f), Ho(.45f, .92f), L(.55f, .98f), L(.7f, .7f), St(.55f), L(1, .06f)}}},
      {65, {"collared knob", 0, 0,
            {L(0, .3f), L(.25f, .3f), St(.6f), L(.4f, .6f), St(.45f), L(.55f, .45f), Dm(.75f, .98f), Dm(1, .4f)}}},
      {66, {"bedpost finial", 0, 0,
            {L(0, .6f), L(.12f, .6f), St(.95f), L(.2f, .95f), St(.6f), L(.26f, .6f), Bd(.34f, .6f, .3f),
             L(.4f, .6f), Dm(.6f, .9f), Ho(.8f, .3f), L(.86f, .3f), Dm(.93f, .55f), Dm(1, .1f)}}},
      {67, {"ringed rolling pin", 0, 0,
            {L(0, .35f), L(.04f, .35f), Bd(.1f, .35f, .2f), L(.15f, .35f), Ho(.2f, .92f), L(.25f, .92f),
             St(.8f), L(.31f, .8f), St(.92f), L(.69f, .92f), St(.8f), L(.75f, .8f), St(.92f), L(.8f, .92f),
             Ho(.85f, .35f), L(.9f, .35f), Bd(.96f, .35f, .2f), L(1, .35f)}}},
      {68, {"goblet with a knop", 0, 0,
            {L(0, .95f), L(.05f, .95f), Ho(.2f, .2f), L(.28f, .2f), Bd(.4f, .2f, .35f), L(.46f, .2f),
             Bd(.52f, .2f, .15f), L(.58f, .2f), Dm(.92f, .92f), Bd(1, .92f, .06f)}}},
      {69, {"wand", 0, 0,
            {L(0, .8f), L(.08f, .8f), Bd(.14f, .8f, .2f), L(.2f, .8f), Bd(.26f, .8f, .2f), L(.32f, .8f),
             L(1, .2f)}}},
      {70, {"classical urn", 0, 0,
            {L(0, .7f), L(.06f, .7f), Ho(.16f, .3f), L(.22f, .3f), Dm(.5f, .98f), Sm(.74f, .45f), L(.8f, .45f),
             St(.6f), L(.86f, .6f), Dm(1, .25f)}}},
      {71, {"stair spindle", 0, 0,
            {L(0, .95f), L(.12f, .95f), L(.14f, .6f), L(.2f, .6f), Bd(.25f, .6f, .3f), Cv(.38f, .6f, .2f),
             Bd(.43f, .6f, .3f), L(.47f, .6f), Sm(.62f, .35f), L(.67f, .35f), Dm(.78f, .75f), Sm(.82f, .4f), L(.87f, .4f),
             L(.89f, .95f), L(1, .95f)}}},
      {72, {"trophy cup", 0, 0,
            {L(0, .95f), L(.06f, .95f), St(.75f), L(.12f, .75f), Ho(.24f, .22f), L(.3f, .22f), Bd(.37f, .22f, .25f),
             L(.45f, .22f), Dm(.9f, .98f), L(1, .98f)}}},

      // Shown by no level (the catalogue skips these numbers), drawn for free-mode blanks.
      {2, {"bead and cove", 0, 0, {L(0, .8f), L(.1f, .8f), Bd(.24f, .8f, .2f), Cv(.5f, .8f, .3f), L(.6f, .8f),
                                   Sm(1, .5f)}}},
      {14, {"grooved dowel", 0, 0,
            {L(0, .7f), L(.2f, .7f), St(.45f), L(.26f, .45f), St(.7f), L(.74f, .7f), St(.45f), L(.8f, .45f),
             St(.7f), L(1, .7f)}}},
      {15, {"napkin ring", 0, 0, {L(0, .9f), L(.1f, .9f), Cv(.9f, .9f, .25f), L(1, .9f)}}},
      {16, {"deep bowl", 0, 0, {L(0, .5f), L(.1f, .5f), Dm(.7f, .98f), L(1, .98f)}}},
      {17, {"egg", 0, .1f, {L(0, .2f), Dm(.4f, .98f), Dm(1, .1f)}}},
      {20, {"long baluster", 0, 0,
            {L(0, .95f), L(.1f, .95f), St(.7f), Sm(.22f, .4f), L(.27f, .4f), Dm(.45f, .9f), Sm(.75f, .35f), L(.8f, .35f),
             Bd(.86f, .35f, .3f), L(.92f, .35f), St(.95f), L(1, .95f)}}},
  };
}

}  // namespace

// Turns a number into its drawing by direct indexing. The result points into a table that lives
// until the program ends, so callers must not delete it, may keep it, and get the same address
// each time for the same number.
const SilhouetteDesign* FindSilhouetteDesign(int spriteNr) {
  // Filled by the lambda on the first call, even if that call's number is out of range; later
  // calls skip straight to the checks. The language makes this initialisation safe against
  // simultaneous first calls, and const keeps the shared drawings from changing afterwards.
  static const std::array<SilhouetteDesign, 76> table = [] {
    // The braces matter: they clear every slot, giving a null kind and an empty node list. The
    // empty list is what marks a number without a drawing in the check further down.
    std::array<SilhouetteDesign, 76> t{};
    // The loop keeps the temporary list alive until it ends, and the non-const reference allows
    // the move, which hands over each node vector without copying it. The kind pointers refer to
    // string literals and stay valid after the list is gone. The range test comes before the write
    // because the array's index operator does no checking of its own.
    for (Entry& e : Designs())
      if (e.spriteNr >= 0 && e.spriteNr < 76) t[static_cast<std::size_t>(e.spriteNr)] = std::move(e.design);
    return t;
  }();
  // The order of the tests matters: the two range tests short-circuit, so the table is indexed
  // only with 0..75. Without them -1 would become a huge unsigned index. The last test gives a
  // number with no drawing the same nullptr as 76 or -1, so a non-null result has at least one
  // node.
  if (spriteNr < 0 || spriteNr >= 76 || table[static_cast<std::size_t>(spriteNr)].nodes.empty()) return nullptr;
  return &table[static_cast<std::size_t>(spriteNr)];
}

}  // namespace qh

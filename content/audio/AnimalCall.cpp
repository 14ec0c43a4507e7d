/*
 * Synthesises animal calls, the player's pain and a few body noises such as munching and
 * breathing. A table row describes one call as a list of parts, and each part repeats one voice.
 * RenderCall gives every repeat its own pitch and length, sums them into one signal, then adds
 * reverb, optional drive and the final level. AddAnimalCallRecipes registers the rows as recipes
 * that render when their function is called, while FindCall hands a row to other sound code, such
 * as the ambience loops. Several rows share a voice, so tuning one voice can change more than one
 * call.
 */
#include "content/audio/AnimalCall.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Filter.h"
#include "content/audio/SoundRecipe.h"
#include "engine/core/Log.h"

namespace content::audio {
namespace {

using namespace vowel;

// Loudness shapes shared by many calls.
const Envelope kSwell{{0, 0}, {0.15f, 1}, {0.8f, 0.85f}, {1, 0}};
// A fast attack and a long decay. Key positions are fractions of the voice's length, so the attack
// stretches with it: the peak comes after 3.6 ms in the 0.06 s kFoxChatter but after 36 ms in the
// 0.6 s kSnort. It has to stand above the voices, because globals in one file are initialised from
// top to bottom and the voices copy it.
const Envelope kBurst{{0, 0}, {0.06f, 1}, {0.35f, 0.7f}, {1, 0}};
// Nearly all the energy sits at the front. In the 0.14 s kThump the peak comes at 2.8 ms and the
// level is down to 0.3 by 28 ms; in the 0.015 s kWoodKnock both happen about nine times faster.
const Envelope kKnock{{0, 0}, {0.02f, 1}, {0.2f, 0.3f}, {1, 0}};

// Breath-only sounds: snorts, sniffs, chewing, huffs. `tiltHz` darkens the blow: low for a
// snort through big nostrils, high for a sniff.
Voice Breath(float seconds, std::vector<Formant> formants, float flutterHz = 0, float flutterDepth = 0,
             float tiltHz = 4000) {
  // Voicing 0 leaves nothing but breath, so no pitch is given. The loudness is fixed to kBurst;
  // breaths that must swell slowly, like those that open lieDown and sleepBreath, spell out their
  // Voice in the table instead of calling this.
  return {.seconds = seconds,
          .loudness = kBurst,
          .breath = 1,
          .voicing = 0,
          .tiltHz = tiltHz,
          .flutterHz = flutterHz,
          .flutterDepth = flutterDepth,
          .formants = std::move(formants)};
}

// A pure whistle along a pitch contour: birds, hoots.
Voice Whistle(float seconds, Envelope pitch, Envelope loudness = kSwell, float trillHz = 0, float trillSemitones = 0) {
  // Purity 1 makes the tone, so no formants, breath or rasp are set. The envelopes are taken by
  // value and moved in, which lets the table pass braced lists directly. The trill goes into the
  // vibrato fields: jungleBird2 asks for 24 wobbles a second of 2.5 semitones, while the cuckoo
  // and owl leave both at 0.
  return {.seconds = seconds,
          .pitch = std::move(pitch),
          .loudness = std::move(loudness),
          .purity = 1,
          .vibratoHz = trillHz,
          .vibratoSemitones = trillSemitones};
}

// Shared by the horse, zebra and giraffe snorts and by the breaths of lieDown and sleepBreath. The
// snorts differ by length, flutter and tilt alone: 0.6 s at 35 Hz for the horse, 0.45 s at 28 Hz
// for the zebra, 0.4 s at 20 Hz for the giraffe. Moving a formant here changes them all.
const std::vector<Formant> kNostrils = {{400, 400, 300, 1}, {1000, 1000, 600, 0.6f}, {2400, 2400, 1200, 0.25f}};
// For grazeMunch, which flutters it at 60 Hz for 0.09 s. That gives five or so grains per bite,
// which reads as crunching, where a steady blow would be a puff.
const std::vector<Formant> kCrunch = {{1600, 1600, 900, 1}, {3600, 3600, 1800, 0.8f}};
// Higher than kNostrils throughout, for the rabbit's sniff and the rustle that opens lieDown. Both
// pair it with a high tilt, 4000 and 6000, since a low tilt would darken away these bands.
const std::vector<Formant> kHiss = {{4200, 4200, 2500, 1}, {7000, 7000, 3000, 0.5f}};

const ReverbSettings kOpenAir{.wet = 0.25f, .roomSize = 0.6f, .damping = 0.5f, .tailSeconds = 0.6f};
// For calls that should carry over open land. RenderCall lengthens it further for far calls, so
// these numbers are the starting point and not the limit.
const ReverbSettings kEcho{.wet = 0.45f, .roomSize = 0.85f, .damping = 0.45f, .tailSeconds = 1.8f};
// For sounds heard close by: pain, snorts, sniffs, chewing and sleeping. A long tail would place
// them at a distance.
const ReverbSettings kDry{.wet = 0.12f, .roomSize = 0.4f, .damping = 0.6f, .tailSeconds = 0.3f};

// --- Predators --------------------------------------------------------------------------------

const Voice kWolfHowl{.seconds = 3.8f,
                      .pitch = {{0, 330}, {0.12f, 470}, {0.25f, 560}, {0.6f, 585}, {0.82f, 540}, {1, 380}},
                      .loudness = {{0, 0}, {0.08f, 0.7f}, {0.2f, 1}, {0.8f, 0.9f}, {1, 0}},
                      .shape = {{0, 0}, {0.3f, 0.7f}, {0.8f, 0.6f}, {1, 0.1f}},
                      .breath = 0.02f,
                      .purity = 0.8f,
                      .tiltHz = 2200,
                      .vibratoHz = 5,
                      .vibratoSemitones = 0.15f,
                      .jitterSemitones = 0.2f,
                      .formants = Tract(kOo, kOh, 1.0f, 1.5f)};

// Used as it is for the wolf and, raised 9 semitones and shortened to 0.85, as the throat under
// the fox's chatter, where its 95 Hz start becomes about 160 Hz. Designated initialisers must keep
// the order in which Voice declares its fields, so a new field cannot be added just anywhere in
// the list.
const Voice kWolfGrowl{.seconds = 1.4f,
                       .pitch = {{0, 95}, {0.3f, 112}, {1, 85}},
                       .loudness = {{0, 0}, {0.1f, 1}, {0.85f, 0.8f}, {1, 0}},
                       .shape = {{0, 0.2f}, {0.5f, 0.7f}, {1, 0.3f}},
                       .breath = {{0, 0.35f}, {1, 0.25f}},
                       .tiltHz = 1800,
                       .jitterSemitones = 0.6f,
                       .rasp = 0.6f,
                       .subharmonic = 0.3f,
                       .flutterHz = 28,
                       .flutterDepth = 0.5f,
                       .formants = Tract(kEr, kAh, 0.9f, 1.5f)};

// The wolf's death plays this twice, 0.35 s apart and the second time 2 semitones lower, so before
// the random wobble the 1050 Hz peak drops to about 935 Hz. Each yelp lasts 0.25 s, leaving a
// short gap between them.
const Voice kYelp{.seconds = 0.25f,
                  .pitch = {{0, 700}, {0.3f, 1050}, {1, 620}},
                  .loudness = kBurst,
                  .shape = {{0, 0.3f}, {0.4f, 1}, {1, 0.5f}},
                  .breath = 0.08f,
                  .purity = 0.3f,
                  .rasp = 0.25f,
                  .formants = Tract(kAe, kAh, 1.3f)};

// Starts 0.8 s into the wolf's death, after the second yelp has ended at about 0.6 s. Pitch and
// loudness sink together to the end, so the call dies away instead of stopping.
const Voice kWhimper{.seconds = 1.3f,
                     .pitch = {{0, 950}, {0.5f, 780}, {1, 500}},
                     .loudness = {{0, 0}, {0.1f, 0.8f}, {0.6f, 0.5f}, {1, 0}},
                     .shape = {{0, 0}, {1, 1}},
                     .breath = 0.12f,
                     .purity = 0.5f,
                     .vibratoHz = 7,
                     .vibratoSemitones = 0.6f,
                     .jitterSemitones = 0.3f,
                     .formants = Tract(kEe, kOo, 1.3f)};

// foxStart repeats it every 1.6 s. The scream lasts 1.2 s, so about 0.4 s remains for the echo to
// be heard before the next one; lengthening the voice eats into that pause.
const Voice kFoxScream{.seconds = 1.2f,
                       .pitch = {{0, 480}, {0.2f, 920}, {0.6f, 860}, {1, 600}},
                       .loudness = {{0, 0}, {0.1f, 1}, {0.7f, 0.85f}, {1, 0}},
                       .shape = {{0, 0.2f}, {0.3f, 1}, {1, 0.4f}},
                       .breath = 0.15f,
                       .tiltHz = 6000,
                       .jitterSemitones = 0.4f,
                       .rasp = 0.5f,
                       .formants = Tract(kAe, kAh, 1.5f)};

// One click of a rattle. foxGrowl plays 14 of them 0.075 s apart, so each 0.06 s click leaves some
// 15 ms of gap; a longer voice would blur them into a buzz. Both vowels are the same, so no shape
// envelope is needed.
const Voice kFoxChatter{.seconds = 0.06f,
                        .pitch = {{0, 360}, {1, 300}},
                        .loudness = kBurst,
                        .breath = 0.3f,
                        .tiltHz = 5000,
                        .rasp = 0.7f,
                        .formants = Tract(kAe, kAe, 1.5f, 1.3f)};

// One laugh of 0.11 s, meant to be repeated every 0.13 s. hyenaStart climbs 0.4 semitones per
// laugh, so the twelfth sits 4.4 semitones above the first, apart from the wobble: a peak of 820
// Hz has become about 1057 Hz.
const Voice kHyenaGiggle{.seconds = 0.11f,
                         .pitch = {{0, 600}, {0.4f, 820}, {1, 560}},
                         .loudness = {{0, 0}, {0.15f, 1}, {0.6f, 0.7f}, {1, 0}},
                         .shape = {{0, 0}, {0.5f, 1}, {1, 0.5f}},
                         .breath = {{0, 0.4f}, {0.5f, 0.15f}, {1, 0.3f}},
                         .purity = 0.2f,
                         .rasp = 0.3f,
                         .formants = Tract(kEh, kEe, 1.2f)};

// The body of hyenaGrowl. kSwell starts its final fall at 80 percent, which is 0.96 s here, and
// the table brings in three giggles at 0.95 s to take over. A change of length should move that
// start as well.
const Voice kHyenaGroan{.seconds = 1.2f,
                        .pitch = {{0, 140}, {0.5f, 175}, {1, 120}},
                        .loudness = kSwell,
                        .shape = {{0, 0.2f}, {0.5f, 0.9f}, {1, 0.3f}},
                        .breath = 0.25f,
                        .tiltHz = 2500,
                        .jitterSemitones = 0.5f,
                        .rasp = 0.5f,
                        .subharmonic = 0.2f,
                        .flutterHz = 18,
                        .flutterDepth = 0.4f,
                        .formants = Tract(kOh, kAh, 1.1f, 1.3f)};

// Lasts 2 s and peaks in pitch at 0.3 s, then sinks to 80 Hz while the breath rises to 0.45, as
// when a throat runs out of air. The table starts the grunts at 2.3 s, counting on this length.
const Voice kLionRoar{.seconds = 2.0f,
                      .pitch = {{0, 120}, {0.15f, 220}, {0.35f, 200}, {0.7f, 140}, {1, 80}},
                      .loudness = {{0, 0}, {0.1f, 1}, {0.5f, 0.9f}, {1, 0}},
                      .shape = {{0, 0.1f}, {0.2f, 1}, {0.7f, 0.6f}, {1, 0.1f}},
                      .breath = {{0, 0.3f}, {0.3f, 0.25f}, {1, 0.45f}},
                      .tiltHz = 2500,
                      .jitterSemitones = 0.5f,
                      .rasp = 0.45f,
                      .subharmonic = 0.35f,
                      .formants = Tract(kOh, kAh, 0.7f, 1.8f)};

// Follows the roar four times, 0.75 s apart and each at 0.85 of the loudness before it, so the
// last has about 0.61 of the first. It keeps the roar's Tract values so that both seem to come
// from one animal.
const Voice kLionGrunt{.seconds = 0.35f,
                       .pitch = {{0, 140}, {1, 90}},
                       .loudness = kBurst,
                       .shape = {{0, 0.8f}, {1, 0.2f}},
                       .breath = 0.4f,
                       .tiltHz = 2000,
                       .rasp = 0.5f,
                       .subharmonic = 0.3f,
                       .formants = Tract(kOh, kAh, 0.7f, 1.8f)};

// Pitched at 64 to 86 Hz, well under the roar. The flutter of 22 Hz at depth 0.45 supplies the
// slow rattle that the pitch alone would not give.
const Voice kLionGrowl{.seconds = 1.6f,
                       .pitch = {{0, 70}, {0.4f, 86}, {1, 64}},
                       .loudness = kSwell,
                       .shape = {{0, 0.3f}, {0.5f, 0.7f}, {1, 0.4f}},
                       .breath = 0.3f,
                       .tiltHz = 1600,
                       .jitterSemitones = 0.5f,
                       .rasp = 0.6f,
                       .subharmonic = 0.4f,
                       .flutterHz = 22,
                       .flutterDepth = 0.45f,
                       .formants = Tract(kOh, kAh, 0.7f, 1.5f)};

// Breath is 0.45 or more throughout and drive comes on top in the table, which makes it coarser
// than the lion's roar. It starts at 0.3 s, just after the 0.25 s huff.
const Voice kBearRoar{.seconds = 2.2f,
                      .pitch = {{0, 90}, {0.2f, 165}, {0.5f, 140}, {1, 70}},
                      .loudness = {{0, 0}, {0.08f, 1}, {0.6f, 0.85f}, {1, 0}},
                      .shape = {{0, 0.3f}, {0.25f, 1}, {1, 0.5f}},
                      .breath = {{0, 0.5f}, {0.4f, 0.45f}, {1, 0.6f}},
                      .tiltHz = 1800,
                      .jitterSemitones = 0.8f,
                      .rasp = 0.7f,
                      .subharmonic = 0.4f,
                      .flutterHz = 12,
                      .flutterDepth = 0.3f,
                      .formants = Tract(kAh, kAh, 0.6f, 2.0f)};

// bearGrowl puts two huffs in front of it, at 0 and 0.3 s. The growl enters at 0.5 s while the
// second huff is still ending, so the breath runs into the voice without a hole.
const Voice kBearGrowl{.seconds = 1.3f,
                       .pitch = {{0, 75}, {0.5f, 92}, {1, 68}},
                       .loudness = kSwell,
                       .shape = {{0, 0.2f}, {0.6f, 0.8f}, {1, 0.3f}},
                       .breath = 0.45f,
                       .tiltHz = 1500,
                       .jitterSemitones = 0.7f,
                       .rasp = 0.7f,
                       .subharmonic = 0.3f,
                       .flutterHz = 15,
                       .flutterDepth = 0.5f,
                       .formants = Tract(kOh, kEr, 0.6f, 2.0f)};

// Uses the same Tract scale of 0.6 as the bear's roar and growl, so the breath matches the voice
// it leads into. This call runs during start-up and copies kBurst, one more reason for the order
// of the definitions.
const Voice kHuff = Breath(0.25f, Tract(kAh, kAh, 0.6f, 3.0f), 20, 0.4f, 1200);

// --- People -----------------------------------------------------------------------------------

Voice Pain(float seconds, Envelope pitch, const Vowel& closed, const Vowel& open, float rasp, float breath) {
  // Breath grows by 60 percent towards the end, so pain2, which starts at 0.5, finishes at 0.8 and
  // is mostly air. Pitch, vowels and rasp come from the caller; the loudness and the opening and
  // closing of the mouth are common to the three pains, which keeps them one person.
  return {.seconds = seconds,
          .pitch = std::move(pitch),
          .loudness = {{0, 0}, {0.08f, 1}, {0.5f, 0.7f}, {1, 0}},
          .shape = {{0, 0}, {0.3f, 0.9f}, {1, 0.3f}},
          .breath = {{0, breath}, {1, breath * 1.6f}},
          .tiltHz = 3500,
          .jitterSemitones = 0.3f,
          .rasp = rasp,
          .formants = Tract(closed, open, 1.0f, 0.8f)};
}

// --- Farm and free-roam animals ---------------------------------------------------------------

const Voice kMoo{.seconds = 2.0f,
                 .pitch = {{0, 108}, {0.2f, 142}, {0.7f, 136}, {1, 98}},
                 .loudness = {{0, 0}, {0.2f, 0.9f}, {0.75f, 1}, {1, 0}},
                 .shape = {{0, 0}, {0.25f, 0.9f}, {0.8f, 1}, {1, 0.6f}},
                 .breath = 0.05f,
                 .tiltHz = 1500,
                 .vibratoHz = 4,
                 .vibratoSemitones = 0.1f,
                 .jitterSemitones = 0.2f,
                 .rasp = 0.12f,
                 .formants = Tract(kNasal, kOh, 0.65f, 1.2f)};

// Vibrato and flutter both run at 8 Hz, so pitch and strength shake in step, about eight times in
// this 1 s call. Changing one rate alone would let them drift apart. Three calls use this voice,
// two of them repeated with a wobble.
const Voice kBaa{.seconds = 1.0f,
                 .pitch = {{0, 300}, {0.15f, 360}, {1, 290}},
                 .loudness = {{0, 0}, {0.06f, 1}, {0.7f, 0.8f}, {1, 0}},
                 .shape = {{0, 0}, {0.2f, 1}, {1, 0.7f}},
                 .breath = 0.08f,
                 .tiltHz = 3500,
                 .vibratoHz = 8,
                 .vibratoSemitones = 0.9f,
                 .rasp = 0.2f,
                 .flutterHz = 8,
                 .flutterDepth = 0.5f,
                 .formants = Tract(kEh, kAe, 1.1f)};

// The same shake as the sheep, but at 11 Hz, deeper and higher in pitch, which is what tells the
// two animals apart. goatMeh halves its length to 0.4 s so that two bleats fit at an interval of
// 0.55 s.
const Voice kGoatBleat{.seconds = 0.8f,
                       .pitch = {{0, 420}, {0.2f, 480}, {1, 380}},
                       .loudness = {{0, 0}, {0.06f, 1}, {0.7f, 0.8f}, {1, 0}},
                       .shape = {{0, 0}, {0.3f, 1}, {1, 0.6f}},
                       .breath = 0.12f,
                       .tiltHz = 4500,
                       .vibratoHz = 11,
                       .vibratoSemitones = 1.4f,
                       .rasp = 0.35f,
                       .flutterHz = 11,
                       .flutterDepth = 0.6f,
                       .formants = Tract(kNasal, kEh, 1.2f)};

// Short enough for both of its intervals: at 0.16 s it leaves a pause in pigOink, spaced 0.3 s,
// and in farmPig, spaced 0.25 s. The wobble of 1 there changes the length by up to 10 percent.
const Voice kOink{.seconds = 0.16f,
                  .pitch = {{0, 185}, {1, 140}},
                  .loudness = kBurst,
                  .shape = {{0, 0}, {0.5f, 1}, {1, 0.3f}},
                  .breath = 0.4f,
                  .tiltHz = 2500,
                  .rasp = 0.6f,
                  .formants = Tract(kNasal, kOh, 1.0f, 1.5f)};

// Breath and voicing are both 0.6, so noise and tone are about equally present. The mouth stays in
// one position, hence two equal vowels and no shape envelope.
const Voice kPigGrunt{.seconds = 0.1f,
                      .pitch = {{0, 120}, {1, 95}},
                      .loudness = kBurst,
                      .breath = 0.6f,
                      .voicing = 0.6f,
                      .tiltHz = 2000,
                      .rasp = 0.7f,
                      .formants = Tract(kNasal, kNasal, 1.0f, 2.0f)};

// Comes in at 1.1 s in farmPig, after the last of four oinks has ended at about 0.91 s.
const Voice kSqueal{.seconds = 0.7f,
                    .pitch = {{0, 900}, {0.3f, 1300}, {1, 1000}},
                    .loudness = kSwell,
                    .shape = {{0, 0.3f}, {0.3f, 1}, {1, 0.5f}},
                    .breath = 0.2f,
                    .tiltHz = 7000,
                    .rasp = 0.55f,
                    .formants = Tract(kEe, kAe, 1.5f)};

// A single cluck, always played in series with a wobble of 2. The wobble shifts pitch by up to 2
// semitones and length by up to 20 percent, so the row does not tick like a machine.
const Voice kCluck{.seconds = 0.07f,
                   .pitch = {{0, 460}, {1, 350}},
                   .loudness = kBurst,
                   .breath = 0.3f,
                   .tiltHz = 4000,
                   .rasp = 0.5f,
                   .formants = Tract(kAh, kAh, 1.8f)};

// Ends a run of clucks in chickenBawk and farmChicken. Its start is set by hand in each, 0.55 s
// and 1.1 s, to fall after the last cluck; adding clucks there means moving it.
const Voice kBawk{.seconds = 0.45f,
                  .pitch = {{0, 500}, {0.3f, 920}, {1, 700}},
                  .loudness = kBurst,
                  .shape = {{0, 0}, {0.3f, 1}, {1, 0.6f}},
                  .breath = 0.2f,
                  .tiltHz = 5000,
                  .rasp = 0.5f,
                  .formants = Tract(kAe, kAh, 1.8f)};

// One of the four syllables of farmRooster. The pitch reaches toHz at 40 percent and then sags by
// 3 percent: the last one goes from 760 to 600 and ends at 582 Hz. Passing a toHz below fromHz is
// fine and gives that falling close.
Voice CrowSyllable(float seconds, float fromHz, float toHz) {
  return {.seconds = seconds,
          .pitch = {{0, fromHz}, {0.4f, toHz}, {1, toHz * 0.97f}},
          .loudness = kSwell,
          .shape = {{0, 0}, {0.5f, 1}, {1, 0.7f}},
          .breath = 0.1f,
          .tiltHz = 6000,
          .rasp = 0.4f,
          .formants = Tract(kAh, kOo, 1.7f)};
}

// Both vibrato and flutter run at 14 Hz, for some 22 shakes in 1.6 s. horseWhinny starts its snort
// at 1.6 s, exactly where this ends, so the two numbers belong together.
const Voice kWhinny{.seconds = 1.6f,
                    .pitch = {{0, 900}, {0.1f, 1300}, {0.5f, 1000}, {1, 480}},
                    .loudness = {{0, 0}, {0.06f, 1}, {0.7f, 0.7f}, {1, 0}},
                    .shape = {{0, 0.2f}, {0.3f, 1}, {1, 0.3f}},
                    .breath = 0.15f,
                    .tiltHz = 6000,
                    .vibratoHz = 14,
                    .vibratoSemitones = 2,
                    .rasp = 0.3f,
                    .flutterHz = 14,
                    .flutterDepth = 0.4f,
                    .formants = Tract(kEe, kAh, 1.1f)};

// Played alone as horseSnort and at gain 0.3 as the tail of the whinny. The low tilt of 1000 and
// the deep flutter make it a blow through loose lips instead of a hiss.
const Voice kSnort = Breath(0.6f, kNostrils, 35, 0.8f, 1000);

// Lasts 0.5 s and is repeated after 0.7 s in deerBleat. The pitch rises to 760 Hz and falls below
// where it began, so each repeat sounds like a finished call.
const Voice kFawnBleat{.seconds = 0.5f,
                       .pitch = {{0, 600}, {0.3f, 760}, {1, 500}},
                       .loudness = kSwell,
                       .shape = {{0, 0}, {0.4f, 1}, {1, 0.4f}},
                       .breath = 0.1f,
                       .purity = 0.2f,
                       .rasp = 0.1f,
                       .formants = Tract(kNasal, kEe, 1.4f)};

// Breath of 0.8 outweighs voicing of 0.6, which makes it a hoarse cough more than a note. The
// drive of 2 in deerBark roughens it further.
const Voice kDeerBark{.seconds = 0.3f,
                      .pitch = {{0, 320}, {1, 260}},
                      .loudness = kBurst,
                      .breath = 0.8f,
                      .voicing = 0.6f,
                      .rasp = 0.7f,
                      .formants = Tract(kAh, kAh, 1.2f, 2.0f)};

// Heard solely through randomStag at distance 0.6, where RenderCall cuts the highs from 4500 Hz.
// Judge changes there, since detail above that hardly survives.
const Voice kStagBellow{.seconds = 1.8f,
                        .pitch = {{0, 110}, {0.3f, 140}, {1, 95}},
                        .loudness = kSwell,
                        .shape = {{0, 0.3f}, {0.3f, 1}, {1, 0.5f}},
                        .breath = 0.3f,
                        .tiltHz = 2500,
                        .rasp = 0.5f,
                        .subharmonic = 0.2f,
                        .formants = Tract(kOh, kAh, 0.75f, 1.4f)};

// Low enough to feel like a foot on the ground, high enough for a phone's speaker.
const Voice kThump{.seconds = 0.14f, .pitch = {{0, 200}, {1, 80}}, .loudness = kKnock, .purity = 1};

// The breath envelope is high at both ends and low in the middle, so each bark begins and ends in
// air. That joins it to the wheezes that zebraBark lays between the barks.
const Voice kZebraBark{.seconds = 0.18f,
                       .pitch = {{0, 500}, {0.5f, 700}, {1, 450}},
                       .loudness = kBurst,
                       .shape = {{0, 0.3f}, {0.5f, 1}, {1, 0.5f}},
                       .breath = {{0, 0.6f}, {0.3f, 0.3f}, {1, 0.6f}},
                       .tiltHz = 5000,
                       .rasp = 0.5f,
                       .formants = Tract(kAh, kAh, 1.1f)};

// Fills the gaps of zebraBark. Barks start every 0.28 s and last 0.18 s; wheezes start at 0.16 s
// with the same interval and last 0.12 s, so each ends as the next bark begins. Five wheezes fit
// between six barks.
const Voice kWheeze = Breath(0.12f, Tract(kEe, kEe, 1.3f, 2.5f));

// The tilt of 9000 is the highest in this group of voices and keeps the brassy overtones. The
// pitch jumps from 300 to 520 Hz in the first 0.15 s, which gives the blare its attack.
const Voice kTrumpet{.seconds = 1.5f,
                     .pitch = {{0, 300}, {0.1f, 520}, {0.7f, 560}, {1, 420}},
                     .loudness = {{0, 0}, {0.05f, 1}, {0.7f, 0.8f}, {1, 0}},
                     .shape = {{0, 0}, {0.1f, 1}, {1, 0.7f}},
                     .breath = 0.1f,
                     .tiltHz = 9000,
                     .vibratoHz = 6,
                     .vibratoSemitones = 0.3f,
                     .rasp = 0.35f,
                     .formants = Tract(kEe, kAe, 1.6f, 1.8f)};

// At 48 to 60 Hz the fundamental is lower than small speakers play well, so there the call is
// heard mainly through its overtones. Lowering the tilt or the rasp makes it harder to hear on
// such devices.
const Voice kRumble{.seconds = 2.0f,
                    .pitch = {{0, 52}, {0.5f, 60}, {1, 48}},
                    .loudness = kSwell,
                    .breath = 0.05f,
                    .tiltHz = 1200,
                    .jitterSemitones = 0.3f,
                    .rasp = 0.2f,
                    .formants = Tract(kOo, kOh, 0.5f)};

// Purity of 0.5 mixes a plain tone with the voiced one, and the pitch stays within 88 to 94 Hz.
// Loudness takes 0.6 s to rise and as long to fall, so no attack is noticed.
const Voice kHum{.seconds = 2.0f,
                 .pitch = {{0, 90}, {0.5f, 94}, {1, 88}},
                 .loudness = {{0, 0}, {0.3f, 1}, {0.7f, 1}, {1, 0}},
                 .purity = 0.5f,
                 .tiltHz = 1500,
                 .vibratoHz = 3,
                 .vibratoSemitones = 0.2f,
                 .formants = Tract(kNasal, kNasal, 0.8f)};

// --- Wild birds and monkeys -------------------------------------------------------------------

const Voice kWoodKnock{.seconds = 0.015f,
                       .pitch = 900,
                       .loudness = kKnock,
                       .breath = 1,
                       .voicing = 0.4f,
                       .formants = {{1100, 1100, 400, 1}, {2600, 2600, 800, 0.6f}}};

// The rasp of 0.8 is the strongest among these voices and turns a 1000 to 1550 Hz note into a
// squawk. The Tract scale of 2.5 is also the largest; the scale runs low for big animals, down to
// 0.5 in kRumble.
const Voice kParrot{.seconds = 0.35f,
                    .pitch = {{0, 1200}, {0.4f, 1550}, {1, 1000}},
                    .loudness = kBurst,
                    .shape = {{0, 0}, {0.4f, 1}, {1, 0.5f}},
                    .breath = 0.4f,
                    .tiltHz = 8000,
                    .rasp = 0.8f,
                    .formants = Tract(kAe, kAh, 2.5f)};

// jungleMonkey0 builds a crescendo from it: eight hoots, each 1.5 semitones higher and 1.08 times
// louder. The eighth is up 10.5 semitones, from 300 to about 550 Hz, and about 1.7 times as loud
// as the first.
const Voice kPantHoot{.seconds = 0.16f,
                      .pitch = {{0, 300}, {1, 360}},
                      .loudness = kSwell,
                      .shape = {{0, 0}, {1, 1}},
                      .breath = {{0, 0.5f}, {1, 0.2f}},
                      .purity = 0.4f,
                      .rasp = 0.3f,
                      .formants = Tract(kOo, kAh, 1.5f)};

// The climax of jungleMonkey0. It enters at 1.7 s, after the last hoot has ended at about 1.56 s,
// and comes three times at 0.32 s, which a voice of 0.3 s just fits.
const Voice kMonkeyScream{.seconds = 0.3f,
                          .pitch = {{0, 900}, {0.3f, 1250}, {1, 1000}},
                          .loudness = kBurst,
                          .shape = {{0, 0.5f}, {0.3f, 1}},
                          .breath = 0.25f,
                          .tiltHz = 8000,
                          .rasp = 0.6f,
                          .formants = Tract(kAe, kAh, 1.8f)};

// jungleMonkey1 repeats it every 0.1 s with a wobble of 3, so the length varies by up to 30
// percent. The longest is then 0.07 times 1.3, or 0.091 s, which still leaves a sliver of silence
// before the next.
const Voice kMonkeyChatter{.seconds = 0.07f,
                           .pitch = {{0, 850}, {1, 1000}},
                           .loudness = kBurst,
                           .shape = {{0, 0}, {1, 1}},
                           .breath = 0.2f,
                           .rasp = 0.3f,
                           .formants = Tract(kOo, kAh, 1.8f)};

// jungleHowler repeats this 1.2 s voice after 1.1 s, so the second roar begins while the first is
// fading out under kSwell and the two run together.
const Voice kHowlerRoar{.seconds = 1.2f,
                        .pitch = {{0, 160}, {0.3f, 210}, {1, 150}},
                        .loudness = kSwell,
                        .shape = {{0, 0}, {0.3f, 1}, {1, 0.6f}},
                        .breath = 0.5f,
                        .tiltHz = 2500,
                        .rasp = 0.6f,
                        .flutterHz = 9,
                        .flutterDepth = 0.5f,
                        .formants = Tract(kOo, kOh, 1.0f, 1.5f)};

// The table. Growls come in variants so repeated growls in a wave do not sound identical.
const std::vector<CallRecipe>& Calls() {
  // Built on the first call and constant afterwards, so references to its rows stay valid until
  // the program ends. The first row also serves as FindCall's fallback, which means the table must
  // not be empty. Part times are in seconds from the start of the call, and an interval runs from
  // one onset to the next, not from the end of the previous sound.
  static const std::vector<CallRecipe> calls = {
      // Predators: start calls, growls, the wolf's death.
      {.name = "wolfStart", .parts = {{.voice = kWolfHowl}}, .reverb = kEcho},
      {.name = "wolfGrowl", .variants = 3, .parts = {{.voice = kWolfGrowl}}, .variantSpread = 1.5f, .drive = 2},
      {.name = "wolfDeath",
       .parts = {{.voice = kYelp, .repeats = 2, .interval = 0.35f, .pitchStep = -2, .wobble = 0.5f},
                 {.voice = kWhimper, .start = 0.8f}}},
      {.name = "foxStart",
       .parts = {{.voice = kFoxScream, .repeats = 2, .interval = 1.6f, .pitchStep = -1}},
       .reverb = kEcho},
      {.name = "foxGrowl",
       .variants = 3,
       .parts = {{.voice = kFoxChatter, .repeats = 14, .interval = 0.075f, .loudnessStep = 0.98f, .wobble = 1.5f},
                 {.voice = Varied(kWolfGrowl, 9, 0.85f), .gain = 0.5f}},
       .variantSpread = 1.5f,
       .drive = 2},
      {.name = "hyenaStart",
       .parts = {{.voice = kHyenaGiggle, .repeats = 12, .interval = 0.13f, .pitchStep = 0.4f, .wobble = 1}},
       .reverb = kEcho},
      {.name = "hyenaGrowl",
       .variants = 3,
       .parts = {{.voice = kHyenaGroan},
                 {.voice = kHyenaGiggle, .start = 0.95f, .repeats = 3, .interval = 0.13f, .wobble = 1, .gain = 0.6f}},
       .variantSpread = 1.5f,
       .drive = 2},
      {.name = "lionStart",
       .parts = {{.voice = kLionRoar},
                 {.voice = kLionGrunt,
                  .start = 2.3f,
                  .repeats = 4,
                  .interval = 0.75f,
                  .loudnessStep = 0.85f,
                  .wobble = 0.5f}},
       .reverb = kEcho,
       .drive = 1.5f},
      {.name = "lionGrowl", .variants = 3, .parts = {{.voice = kLionGrowl}}, .variantSpread = 1.5f, .drive = 2},
      {.name = "bearStart",
       .parts = {{.voice = kHuff}, {.voice = kBearRoar, .start = 0.3f}},
       .reverb = kEcho,
       .drive = 1.5f},
      {.name = "bearGrowl",
       .variants = 3,
       .parts = {{.voice = kHuff, .repeats = 2, .interval = 0.3f, .gain = 0.6f}, {.voice = kBearGrowl, .start = 0.5f}},
       .variantSpread = 1.5f,
       .drive = 2},

      // The player's pain.
      {.name = "pain0",
       .parts = {{.voice = Pain(0.35f, {{0, 170}, {0.3f, 190}, {1, 120}}, kEr, kAh, 0.15f, 0.2f)}},
       .reverb = kDry},
      {.name = "pain1",
       .parts = {{.voice = Pain(0.7f, {{0, 200}, {0.2f, 235}, {1, 140}}, kAe, kAh, 0.35f, 0.25f)}},
       .reverb = kDry},
      {.name = "pain2", .parts = {{.voice = Pain(0.3f, {{0, 160}, {1, 105}}, kOo, kOh, 0.2f, 0.5f)}}, .reverb = kDry},

      // Free-roam idle sounds, two (or more) per species.
      {.name = "deerBleat", .parts = {{.voice = kFawnBleat, .repeats = 2, .interval = 0.7f, .wobble = 1}}},
      {.name = "deerBark", .parts = {{.voice = kDeerBark, .repeats = 2, .interval = 0.9f, .wobble = 0.5f}}, .drive = 2},
      {.name = "horseWhinny", .parts = {{.voice = kWhinny}, {.voice = kSnort, .start = 1.6f, .gain = 0.3f}}},
      {.name = "horseSnort", .parts = {{.voice = kSnort}}, .reverb = kDry},
      {.name = "cowMoo", .parts = {{.voice = kMoo}}},
      {.name = "cowLow", .parts = {{.voice = Varied(kMoo, -3, 0.5f)}}},
      {.name = "sheepBaa", .parts = {{.voice = kBaa}}},
      {.name = "sheepBleat", .parts = {{.voice = Varied(kBaa, 3, 0.6f), .repeats = 2, .interval = 0.8f, .wobble = 1}}},
      {.name = "pigOink", .parts = {{.voice = kOink, .repeats = 3, .interval = 0.3f, .wobble = 1}}},
      {.name = "pigGrunt",
       .parts = {{.voice = kPigGrunt, .repeats = 5, .interval = 0.18f, .wobble = 1.5f}},
       .reverb = kDry,
       .drive = 2},
      {.name = "goatBleat", .parts = {{.voice = kGoatBleat}}},
      {.name = "goatMeh",
       .parts = {{.voice = Varied(kGoatBleat, 2, 0.5f), .repeats = 2, .interval = 0.55f, .wobble = 1}}},
      {.name = "rabbitThump",
       .parts = {{.voice = kThump, .repeats = 2, .interval = 0.25f},
                 {.voice = Breath(0.03f, {{400, 400, 300, 1}}), .repeats = 2, .interval = 0.25f, .gain = 0.5f}},
       .reverb = kDry},
      {.name = "rabbitSniff",
       .parts = {{.voice = Breath(0.05f, kHiss), .repeats = 6, .interval = 0.11f, .wobble = 1}},
       .reverb = kDry},
      {.name = "zebraBark",
       .parts = {{.voice = kZebraBark, .repeats = 6, .interval = 0.28f, .pitchStep = -0.5f, .wobble = 0.7f},
                 {.voice = kWheeze, .start = 0.16f, .repeats = 5, .interval = 0.28f, .gain = 0.5f}}},
      {.name = "zebraSnort", .parts = {{.voice = Breath(0.45f, kNostrils, 28, 0.7f, 1200)}}, .reverb = kDry},
      {.name = "elephantTrumpet", .parts = {{.voice = kTrumpet}}, .reverb = kEcho},
      {.name = "elephantRumble", .parts = {{.voice = kRumble}}},
      {.name = "giraffeHum", .parts = {{.voice = kHum}}},
      {.name = "giraffeSnort", .parts = {{.voice = Breath(0.4f, kNostrils, 20, 0.5f, 900)}}, .reverb = kDry},
      {.name = "chickenCluck", .parts = {{.voice = kCluck, .repeats = 4, .interval = 0.22f, .wobble = 2}}, .drive = 2},
      {.name = "chickenBawk",
       .parts = {{.voice = kCluck, .repeats = 3, .interval = 0.16f, .wobble = 2}, {.voice = kBawk, .start = 0.55f}}},
      {.name = "lieDown",
       .parts =
           {{.voice =
                 {.seconds = 0.6f, .loudness = kSwell, .breath = 1, .voicing = 0, .tiltHz = 6000, .formants = kHiss},
             .gain = 0.4f},
            {.voice = kThump, .start = 0.45f, .gain = 0.8f},
            {.voice = Breath(0.7f, kNostrils, 0, 0, 900), .start = 0.7f, .gain = 0.6f}},
       .reverb = kDry,
       .peak = 0.6f},
      {.name = "sleepBreath",
       .parts =
           {{.voice =
                 {.seconds = 1.3f, .loudness = kSwell, .breath = 1, .voicing = 0, .tiltHz = 900, .formants = kNostrils},
             .gain = 0.5f},
            {.voice = {.seconds = 1.6f,
                       .pitch = {{0, 70}, {1, 60}},
                       .loudness = kSwell,
                       .breath = 0.8f,
                       .voicing = 0.5f,
                       .tiltHz = 800,
                       .rasp = 0.6f,
                       .flutterHz = 25,
                       .flutterDepth = 0.6f,
                       .formants = Tract(kNasal, kOh, 0.7f, 1.5f)},
             .start = 1.6f}},
       .reverb = kDry,
       .peak = 0.5f},
      {.name = "grazeMunch",
       .parts = {{.voice = Breath(0.09f, kCrunch, 60, 0.7f), .repeats = 6, .interval = 0.32f, .wobble = 2}},
       .reverb = kDry,
       .peak = 0.6f},

      // Farm calls, heard across the meadow.
      {.name = "farmCow", .parts = {{.voice = kMoo}}, .distance = 0.4f, .peak = 0.7f},
      {.name = "farmSheep",
       .parts = {{.voice = kBaa, .repeats = 2, .interval = 1.2f, .wobble = 1.5f}},
       .distance = 0.4f,
       .peak = 0.7f},
      {.name = "farmPig",
       .parts = {{.voice = kOink, .repeats = 4, .interval = 0.25f, .wobble = 1},
                 {.voice = kSqueal, .start = 1.1f, .gain = 0.7f}},
       .distance = 0.4f,
       .peak = 0.7f},
      {.name = "farmChicken",
       .parts = {{.voice = kCluck, .repeats = 5, .interval = 0.2f, .wobble = 2}, {.voice = kBawk, .start = 1.1f}},
       .distance = 0.4f,
       .peak = 0.7f},
      {.name = "farmRooster",
       .parts = {{.voice = CrowSyllable(0.14f, 500, 650)},
                 {.voice = CrowSyllable(0.14f, 600, 720), .start = 0.2f},
                 {.voice = CrowSyllable(0.18f, 650, 780), .start = 0.4f},
                 {.voice = CrowSyllable(0.8f, 760, 600), .start = 0.64f}},
       .distance = 0.5f,
       .peak = 0.7f},

      // Random calls of the wild landscape.
      {.name = "randomCrow",
       .parts = {{.voice = {.seconds = 0.3f,
                            .pitch = {{0, 650}, {1, 540}},
                            .loudness = kBurst,
                            .breath = 0.3f,
                            .tiltHz = 6000,
                            .rasp = 0.7f,
                            .formants = Tract(kAh, kAh, 1.9f, 1.5f)},
                  .repeats = 3,
                  .interval = 0.45f,
                  .wobble = 0.7f}},
       .distance = 0.4f,
       .peak = 0.7f},
      {.name = "randomCuckoo",
       .parts = {{.voice = Whistle(0.22f, {{0, 700}, {1, 690}}), .repeats = 3, .interval = 0.8f},
                 {.voice = Whistle(0.3f, {{0, 560}, {1, 550}}), .start = 0.28f, .repeats = 3, .interval = 0.8f}},
       .distance = 0.6f,
       .peak = 0.6f},
      {.name = "randomOwl",
       .parts = {{.voice = Whistle(0.35f, {{0, 390}, {1, 360}})},
                 {.voice = Whistle(0.16f, {{0, 380}, {1, 370}}), .start = 0.8f, .repeats = 2, .interval = 0.25f},
                 {.voice = Whistle(0.7f, {{0, 385}, {0.3f, 395}, {1, 340}}), .start = 1.4f}},
       .distance = 0.5f,
       .peak = 0.6f},
      {.name = "randomWoodpecker",
       .parts = {{.voice = kWoodKnock, .repeats = 18, .interval = 0.055f, .loudnessStep = 0.96f}},
       .distance = 0.5f,
       .peak = 0.6f},
      {.name = "randomDistantHowl",
       .parts = {{.voice = Varied(kWolfHowl, -1, 0.9f)}},
       .distance = 0.8f,
       .reverb = kEcho,
       .peak = 0.5f},
      {.name = "randomStag", .parts = {{.voice = kStagBellow}}, .distance = 0.6f, .reverb = kEcho, .peak = 0.6f},

      // Jungle calls: birds and monkeys.
      {.name = "jungleBird0",
       .parts = {{.voice = Whistle(0.15f, {{0, 1800}, {1, 2800}}),
                  .repeats = 5,
                  .interval = 0.2f,
                  .pitchStep = 0.5f,
                  .wobble = 0.5f}},
       .distance = 0.3f,
       .peak = 0.6f},
      {.name = "jungleBird1",
       .parts = {{.voice = kParrot, .repeats = 2, .interval = 0.5f, .wobble = 1}},
       .distance = 0.3f,
       .peak = 0.7f},
      {.name = "jungleBird2",
       .parts = {{.voice = Whistle(1.0f, {{0, 3200}, {1, 1600}}, kSwell, 24, 2.5f)}},
       .distance = 0.3f,
       .peak = 0.6f},
      {.name = "jungleMonkey0",
       .parts = {{.voice = kPantHoot, .repeats = 8, .interval = 0.2f, .pitchStep = 1.5f, .loudnessStep = 1.08f},
                 {.voice = kMonkeyScream, .start = 1.7f, .repeats = 3, .interval = 0.32f, .wobble = 1}},
       .distance = 0.4f,
       .peak = 0.7f},
      {.name = "jungleMonkey1",
       .parts = {{.voice = kMonkeyChatter, .repeats = 10, .interval = 0.1f, .wobble = 3}},
       .distance = 0.3f,
       .peak = 0.7f},
      {.name = "jungleHowler",
       .parts = {{.voice = kHowlerRoar, .repeats = 2, .interval = 1.1f, .wobble = 1}},
       .distance = 0.6f,
       .reverb = kEcho,
       .peak = 0.6f},
  };
  return calls;
}

}  // namespace

// Takes the random stream in a fixed order: first the shift of the whole call, then for each
// repeat its wobble and whatever RenderVoice needs. Adding or reordering draws changes what a
// given seed produces.
Signal RenderCall(const CallRecipe& call, engine::RandomStream& random) {
  // One shift in semitones for all parts, so a variant sounds like another animal of the same kind
  // and its parts stay in tune with each other.
  const float shift = random.Range(-call.variantSpread, call.variantSpread);
  // Higher variants are also shorter, as with a smaller animal, but by half as much as speeding up
  // a tape would do. A shift of +1.5 gives 0.958, a shift of -1.5 gives 1.044, and a full octave
  // up would give 0.71 instead of 0.5.
  const float lengthFactor = std::exp2(-shift / 24);
  Signal out;
  for (const CallPart& part : call.parts) {
    float gain = part.gain;
    for (int r = 0; r < part.repeats; ++r) {
      // The same wobble moves both pitch and length of this repeat, so a higher syllable is also a
      // little longer, the opposite of what the shift does.
      const float wobble = random.Range(-part.wobble, part.wobble);
      // With lengthFactor 1, a wobble of -3 gives 0.7 and +3 gives 1.3. The floor of 0.5 takes
      // effect for wobbles below -5, where the syllable would otherwise shrink towards nothing or
      // turn negative.
      const float length = std::max(0.5f, lengthFactor * (1 + 0.1f * wobble));
      // The pitch is the sum of three parts: the variant's shift, a steady climb or fall counted
      // from the first repeat, and the wobble. Repeat 0 gets no pitchStep.
      const Signal syllable = RenderVoice(Varied(part.voice, shift + part.pitchStep * r + wobble, length), random);
      // Intervals stretch with the variant but part.start does not. In hyenaGrowl at a shift of
      // +1.5 the giggles come 0.125 s apart instead of 0.13, yet still begin at 0.95 s.
      const float start = part.start + part.interval * lengthFactor * static_cast<float>(r);
      // The signal starts empty and grows as syllables are laid in, and overlapping ones add up.
      // Levels may therefore exceed 1 here; the normalising below deals with that.
      MixInto(out, syllable, start, gain);
      // Compounds over the repeats: at 0.96 the eighteenth knock of the woodpecker has half the
      // gain of the first.
      gain *= part.loudnessStep;
    }
  }
  // Done ahead of the reverb and the drive, because an offset would be smeared into the tail and
  // make the clipping lopsided.
  RemoveDc(out);
  // A copy, since the distance adds to it while the row in the table is shared by later renders.
  ReverbSettings reverb = call.reverb;
  if (call.distance > 0) {
    // Far calls lose their highs and come mostly from reflections.
    Biquad air;
    // The cutoff falls in a straight line: 6000 Hz at distance 0.4, 3000 Hz at 0.8, 1500 Hz at 1.
    // Distances should stay within 0 to 1, as the cutoff reaches zero at 1.2.
    air.LowPass(9000 - 7500 * call.distance);
    // One filter runs over the whole signal, so its state carries across syllables and no clicks
    // arise between them.
    for (float& s : out) s = air.Process(s);
    // randomDistantHowl at 0.8 goes from a wet level of 0.45 to 0.77 and from a tail of 1.8 s to
    // 2.2 s.
    reverb.wet += 0.4f * call.distance;
    reverb.tailSeconds += 0.5f * call.distance;
  }
  AddReverb(out, reverb);
  if (call.drive > 0) {
    // Brings the peak to 1 first so that a given drive bites equally hard in every call, however
    // many parts were summed. The reverb is already in the signal and is driven along with it.
    Normalise(out, 1);
    SoftClip(out, call.drive);
  }
  FadeEdges(out, 0.002f, 0.08f);
  // Comes last because both the clipping and the fades alter the level. After this the loudest
  // sample is at call.peak, which is how quiet sounds such as sleepBreath are kept below the rest.
  Normalise(out, call.peak);
  return out;
}

// Searches the rows in order by the plain row name, without a variant number: "wolfGrowl" is
// found, "wolfGrowl0" is not. An unknown name is logged and yields the first row, wolfStart, so
// the caller always gets a usable reference but hears a howl. Renaming randomWoodpecker here would
// put that howl into the forest ambience.
const CallRecipe& FindCall(std::string_view name) {
  for (const CallRecipe& call : Calls()) {
    if (call.name == name) return call;
  }
  engine::Log::Error("AnimalCall: no call named '" + std::string(name) + "'");
  return Calls().front();
}

// A row with several variants becomes several recipes with a number appended, wolfGrowl0 to
// wolfGrowl2, while a single one keeps its bare name. Code that asks for sounds by name has to
// follow the same rule, so raising variants from 1 renames the sound.
void AddAnimalCallRecipes(std::vector<SoundRecipe>& recipes) {
  for (const CallRecipe& call : Calls()) {
    for (int v = 0; v < call.variants; ++v) {
      const std::string name = call.variants > 1 ? call.name + std::to_string(v) : call.name;
      recipes.push_back(
          {name, false, [&call](engine::RandomStream& random) { return MonoClip(RenderCall(call, random)); }});
    }
  }
}

}  // namespace content::audio

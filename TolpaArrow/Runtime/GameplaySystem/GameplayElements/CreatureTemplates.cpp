// The board's built-in templates.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureTemplates.h"

#include <string_view>

#include "Engine/Animation/Puppet.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Node.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBody.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureAnimator.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/IndicatorLine.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/TolpaHead.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/TrimmedSprite.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

namespace Sprites = Theme::Sprites;

constexpr const char* HEAD_PUPPET = "creature_head";
constexpr const char* LEGS_PUPPET = "creature_legs";
constexpr float INDICATOR_WIDTH = 0.25f;
constexpr float INDICATOR_TILE_LENGTH = 2.0f;  // the sprite's 32 x 256 at a quarter cell wide
constexpr float INDICATOR_START = 0.55f;       // cells ahead of the head's centre

Engine::Color ToColor(Theme::Rgba rgba) { return Engine::Color::FromVec4(rgba.ToVec4()); }

// A child whose XY plane lies on the board with +Y along its parent's forward (+Z): sprites drawn
// in it lie flat, their top edge forward, facing the camera above. The hair of a turn keeps a quad
// turned a quarter from landing exactly on the pixel grid, where the software rasteriser would copy
// it as an upright rectangle and lose the turn.
Engine::Node* FlatChild(std::string name, Engine::Node* parent) {
  constexpr float GRID_SKEW_DEGREES = 0.05f;
  Engine::Node* flat = Engine::Node::Create(std::move(name), parent);
  flat->SetLocalRotation(Engine::Euler({90, GRID_SKEW_DEGREES, 0}));
  return flat;
}

Engine::SpriteRenderer* AddSprite(Engine::Node* node, std::string_view sprite, int order, glm::vec2 size = {1, 1}) {
  auto* renderer = node->AddComponent<Engine::SpriteRenderer>();
  renderer->sprite = Engine::Sprite::Load(sprite);
  renderer->size = size;
  renderer->sortingOrder = order;
  return renderer;
}

// A part one cell wide, drawn from its sprite's painted box only.
Engine::SpriteRenderer* AddPartSprite(Engine::Node* node, std::string_view sprite, int order) {
  const TrimmedSprite& trimmed = TrimmedSprite::Load(sprite);
  auto* renderer = node->AddComponent<Engine::SpriteRenderer>();
  renderer->sprite = trimmed.sprite;
  renderer->size = trimmed.size;
  renderer->sortingOrder = order;
  return renderer;
}

// A part drawn by a puppet: the bone's sprite takes the piece colour (it is the part's first renderer).
Engine::Node* PuppetPart(const char* name, Engine::Node* parent, const char* puppet, const char* bone,
                         std::string_view sprite, int order) {
  Engine::Node* part = Engine::Node::Create(name, parent);
  Engine::Node* model = FlatChild("Model", part);
  auto* animator = model->AddComponent<CreatureAnimator>();
  animator->Load(puppet);
  Engine::Node* boneNode = model->GetComponent<Engine::Puppet>()->Bone(bone);
  AddPartSprite(boneNode ? boneNode : model, sprite, order);
  return part;
}

Engine::Node* IndicatorLineNode(Engine::Node* head) {
  Engine::Node* line = FlatChild("IndicatorLine", head);
  line->AddComponent<IndicatorLine>();
  for (int i = 0; i < CreatureTemplates::INDICATOR_TILES; ++i) {
    Engine::Node* tile = Engine::Node::Create("Tile", line);
    tile->SetLocalPosition({0, INDICATOR_START + INDICATOR_TILE_LENGTH * (static_cast<float>(i) + 0.5f), 0});
    AddSprite(tile, Sprites::INDICATOR_LINE, CreatureTemplates::ORDER_INDICATOR_LINE,
              {INDICATOR_WIDTH, INDICATOR_TILE_LENGTH});
  }
  line->SetActive(false);
  return line;
}

// Dizzy stars that spray from a crashed head as it backs up: one short cycle each time the effect is
// switched on, so they are gone soon after the piece is back on its cells.
Engine::Node* StunStars(Engine::Node* head) {
  Engine::Node* node = Engine::Node::Create("StunStars", head);
  node->SetLocalPosition({0, 0.3f, 0});
  auto* stars = node->AddComponent<Engine::ParticleSystem>();
  stars->sprite = Engine::Sprite::Load(Sprites::STUN_STAR);
  stars->looping = false;
  stars->duration = 0.6f;
  stars->rateOverTime = 10;
  stars->bursts = {{0, 5}};
  stars->startLifetime = {0.5f, 0.8f};
  stars->startSpeed = {0.9f, 1.6f};
  stars->startSize = {0.3f, 0.45f};
  stars->coneAngle = 90;
  stars->maxParticles = 40;
  stars->sizeOverLifetime = Engine::Curve::Linear(1.0f, 0.4f);
  stars->colorOverLifetime = Engine::Gradient::Linear(Engine::Color::White(), {1, 1, 1, 0});
  stars->sortingOrder = CreatureTemplates::ORDER_EFFECTS;
  return node;
}

}  // namespace

Engine::Node* CreatureTemplates::Arrow(Engine::Node* parent) {
  Engine::Node* root = Engine::Node::Create("Arrow", parent);
  auto* arrow = root->AddComponent<TolpaArrow::Arrow>();
  arrow->bodyPrefab = Body;
  arrow->headPrefab = Head;
  arrow->tailPrefab = Tail;
  arrow->frontLegPrefab = FrontLeg;
  arrow->backLegPrefab = BackLeg;
  arrow->bodyColliderPrefab = CellCollider;
  arrow->allowMoveColor = ToColor(Theme::PRIMARY);
  arrow->cantMoveColor = ToColor(Theme::DANGER);
  return root;
}

Engine::Node* CreatureTemplates::BoardTile(Engine::Node* parent) {
  Engine::Node* root = Engine::Node::Create("BoardTile", parent);
  root->SetLayer(Engine::LayerMask::IGNORE_RAYCAST);
  auto* tile = root->AddComponent<TolpaArrow::BoardTile>();
  auto* collider = root->AddComponent<Engine::BoxCollider>();
  collider->size = {1, 0.2f, 1};
  collider->SetEnabled(false);
  tile->tileCollider = collider;
  Engine::Node* dot = FlatChild("Dot", root);
  dot->SetLayer(Engine::LayerMask::IGNORE_RAYCAST);
  dot->SetLocalScale(glm::vec3(TolpaArrow::BoardTile::DOT_SCALE));
  tile->dotSpriteRenderer = AddPartSprite(dot, Sprites::CELL_DOT, ORDER_TILE);
  return root;
}

Engine::Node* CreatureTemplates::Body(Engine::Node* parent) {
  Engine::Node* node = Engine::Node::Create("Body", parent);
  node->AddComponent<Engine::MeshFilter>();
  node->AddComponent<Engine::MeshRenderer>()->sortingOrder = ORDER_BODY;
  auto* body = node->AddComponent<TolpaBody>();
  body->autoBuildOnStart = false;  // the piece builds it as it assembles its parts
  body->bodyRadius = BODY_RADIUS;
  body->bevelSegments = BODY_BEVEL_SEGMENTS;
  body->bevelWidth = BODY_BEVEL_WIDTH;
  return node;
}

Engine::Node* CreatureTemplates::Head(Engine::Node* parent) {
  Engine::Node* head = Engine::Node::Create("Head", parent);
  auto* marker = head->AddComponent<TolpaHead>();
  Engine::Node* model = FlatChild("Model", head);
  auto* animator = model->AddComponent<CreatureAnimator>();
  animator->Load(HEAD_PUPPET);
  auto* puppet = model->GetComponent<Engine::Puppet>();
  const auto boneOr = [&](const char* name) {
    Engine::Node* bone = puppet->Bone(name);
    return bone ? bone : model;
  };
  AddPartSprite(boneOr("head"), Sprites::HEAD_PLAIN, ORDER_HEAD);
  for (const auto& [bone, sprite] : {std::pair{"eyes_open", Sprites::EYES_OPEN}, std::pair{"eyes_closed", Sprites::EYES_CLOSED},
                                     std::pair{"eyes_hit", Sprites::EYES_HIT}}) {
    animator->Bind(bone, AddPartSprite(boneOr(bone), sprite, ORDER_EYES));
  }
  marker->indicatorLine = IndicatorLineNode(head);
  StunStars(head);
  return head;
}

Engine::Node* CreatureTemplates::Tail(Engine::Node* parent) {
  Engine::Node* tail = Engine::Node::Create("Tail", parent);
  AddPartSprite(FlatChild("Model", tail), Sprites::TAIL, ORDER_TAIL);
  return tail;
}

Engine::Node* CreatureTemplates::FrontLeg(Engine::Node* parent) {
  return PuppetPart("FrontLeg", parent, LEGS_PUPPET, "legs", Sprites::LEG_FRONT, ORDER_FRONT_LEG);
}

Engine::Node* CreatureTemplates::BackLeg(Engine::Node* parent) {
  return PuppetPart("BackLeg", parent, LEGS_PUPPET, "legs", Sprites::LEG_BACK, ORDER_BACK_LEG);
}

Engine::Node* CreatureTemplates::CellCollider(Engine::Node* parent) {
  Engine::Node* cell = Engine::Node::Create("Point", parent);
  cell->SetLayer(Engine::LayerMask::ARROW);
  auto* collider = cell->AddComponent<Engine::BoxCollider>();
  collider->center = {0, 0.3f, 0};
  // A little more than the cell, so a piece's cells overlap and a tap anywhere on its body lands on one
  // of them (with cells that only met, a ray running within their shared face could miss both). The free
  // test's ray runs through cell centres, a full cell from any other cell's centre, so a width below 2
  // changes none of its answers.
  collider->size = {CELL_COLLIDER_WIDTH, 0.9f, CELL_COLLIDER_WIDTH};
  return cell;
}

}  // namespace TolpaArrow

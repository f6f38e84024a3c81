#pragma once

#include "engine/model/PlanarNoise.h"
#include "engine/scene/Scene.h"

namespace mt {

class Random;

/// Scatters one kind of object over an island: on the peaks of a noise of its own, where they fall on grass.
class IslandObjectsGenerator : public Component {
public:
    void Declare(Fields& fields) override;

    /// Places copies of the templates on the cells where the peaks meet `map`, in a group named `_parentName`.
    Routine CalculateMap(FloatMap map);

    /// 1 on every interior cell that is not below any of its four neighbours, 0 elsewhere.
    static FloatMap Peaks(const FloatMap& noise);
    /// The peaks times the map, or the map alone when their sizes differ.
    static FloatMap Placements(const FloatMap& peaks, const FloatMap& map);

private:
    void Place(Node& group, Vec3 start, Random& random) const;

    std::string _parentName;
    std::vector<TemplatePath> _objects;
    float _spacing = 1;
    LayerMask _islandLayer;
    /// Along the object's up axis; below 0 sinks it in.
    float _deepOffset = -0.1f;
    bool _isRandomRotation = true;
    int _seed = 1;
    float _frequency = 1;
    float _lacunarity = 1;
    float _persistance = 0.25f;
    int _octaves = 2;
};

} // namespace mt

// SPDX-License-Identifier: MIT
#include "files/MeasurementApply.h"

#include "dimension/CentreDistance.h"
#include "segmentation/Segment.h"

void ApplyMeasurement(ModuleState& state, ImageBlock& viewBlock, MeasurementContent&& content)
{
    state.objectSet.ClearObjects();
    state.dimensions.Clear();
    state.ReleaseImage();

    ReleaseImageBlock(viewBlock);
    viewBlock = content.TakeBlock();
    state.currentBlock = viewBlock;
    state.BuildImage();

    state.objectSet.SetParams(content.params);
    Segment(state.objectSet, *state.descriptor);
    RebuildDimensions(state.objectSet, state.dimensions, state.ImageHeight(), content.pairs, content.chains);
}

/*
 * Moves the wet gain one step per call and keeps the request raised until the fade down and back
 * has ended.
 */
#include "front/AlgorithmSwitchFader.h"

#include "front/Manager.h"

void AlgorithmSwitchFader::process() noexcept
{
    if (request.load() == 1)
    {
        if (state.load() == idle)
            state.store (fadingOut);
        else if (state.load() == finished)
        {
            // A request that arrives during the fade-in is absorbed by the cycle in progress.
            state.store (idle);
            request.store (0);
        }
    }

    switch (state.load())
    {
        case fadingIn:
            gain += stepSize;
            if (gain > 1.0f)
            {
                gain = 1.0f;
                // Held until the next call, which returns to idle and lowers the request.
                state.store (finished);
            }
            break;

        case fadingOut:
            gain -= stepSize;
            // From the initial gain of 0 one step gives -0.001, so the first request prepares the
            // engine on that same call.
            if (gain < 0.0f)
            {
                gain = 0.0f;
                state.store (fadingIn);
                owner->prepareSelectedAlgorithm();
            }
            break;

        default:
            break;
    }
}

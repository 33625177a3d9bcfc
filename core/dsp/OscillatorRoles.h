#pragma once

// The engine's oscillators by use: indexes into the state's sines, saws and triangles. The control
// stage runs them; the signal chain reads the outputs of those it needs.
struct OscillatorRoles
{
    enum SineIndex { reverbSine0 = 0, reverbSine1 = 1, lfo2Left = 2, lfo2Right = 3, modLeft = 4, modRight = 5, choirSine = 6 };
    enum SawIndex { octaveUpSaw = 0, fifthSaw = 1, octaveDownSaw = 2, lfo3Left = 3, lfo3Right = 4, cleanSaw = 5 };
    enum TriangleIndex { mainLeft = 0, mainRight = 1 };
};

// The corner of one triangle that covers the picture, from -1 to 1 across it.
vec2 CoverCorner() { return vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0); }

// The gl11 layer's contexts, for the backend that runs code above the platform on GLES 3:
// one layer context belongs to one GLES context, and the backend makes the two current
// together. The layer keeps no other state.
#ifndef LUMORA_GL11_CONTEXT_H
#define LUMORA_GL11_CONTEXT_H

namespace gl11 {

class Context;

// Makes a layer context for the GLES 3 context that is current, or returns null, having said
// why on standard error, when GLES refuses the layer's shaders. It is not made current.
Context* CreateContext();
// With the context's GLES context current; a current context stops being current.
void DestroyContext(Context* context);
// Null makes no layer context current. Call it with the context's GLES context current.
void MakeCurrent(Context* context);
Context* CurrentContext();

} // namespace gl11

#endif

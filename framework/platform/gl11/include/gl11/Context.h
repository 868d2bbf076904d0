// The gl11 layer's contexts, for the backend that runs code above the platform on GLES 3:
// one layer context belongs to one GLES context, and the backend makes the two current
// together. The layer keeps no other state but the current context, which is per thread, as
// OpenGL's is. While a context is lost (between ContextLost and
// ContextRestored) its calls keep the state they set and make no GLES call, and drawing draws
// nothing; reading pixels gives black.
#ifndef GL11_CONTEXT_H
#define GL11_CONTEXT_H

namespace gl11 {

class Context;

// Makes a layer context for the GLES 3 context that is current, or returns null, having said
// why on standard error, when GLES refuses the layer's shaders. It is not made current.
Context* CreateContext();
// With the context's GLES context current; if it is current on this thread it stops being.
void DestroyContext(Context* context);
// Makes the context current on the calling thread; null makes none current there. Call it with
// the context's GLES context current on this thread.
void MakeCurrent(Context* context);
// The context current on the calling thread, or null.
Context* CurrentContext();

// The GLES context under `context` was lost: the layer forgets its GLES names without
// calling GLES and keeps all it holds (textures' pixels, lists, the whole state).
void ContextLost(Context* context);
// A fresh GLES context is current where the lost one was: the layer makes again all it had
// (textures with pixels and mipmaps, programs, buffers, lists) and sets its state as it
// stood; the names the program holds stay valid. False, said on stderr, when GLES refuses.
bool ContextRestored(Context* context);

} // namespace gl11

#endif

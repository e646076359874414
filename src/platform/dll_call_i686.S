/* System function calls by table index, and the stack-balance test around
   them. A few lines of i686 code are the honest way to compare the stack
   position before the arguments with the one after the call. */
    .intel_syntax noprefix
    .text

/* EAX: entry index. Stack: return address, then the function's arguments. */
    .globl _CallDllCommand
    .def _CallDllCommand; .scl 2; .type 32; .endef
_CallDllCommand:
    push eax
    call _ResolveDllCommand      /* returns the bound address, or never */
    add esp, 4
    jmp eax

/* uint32_t CallDllCommandBalanced(const DllCallSite* site, uint32_t count,
                                   const uint32_t* words), cdecl. */
    .globl _CallDllCommandBalanced
    .def _CallDllCommandBalanced; .scl 2; .type 32; .endef
_CallDllCommandBalanced:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    mov ebx, [ebp + 8]           /* site */
    mov ecx, [ebp + 12]          /* count */
    mov edx, [ebp + 16]          /* words */
    mov esi, esp                 /* the position before the arguments */
    test ecx, ecx
    jz 2f
1:  push dword ptr [edx + ecx * 4 - 4]
    dec ecx
    jnz 1b
2:  mov eax, [ebx]               /* site->index */
    call _CallDllCommand
    cmp esp, esi
    jne 3f
    pop esi
    pop ebx
    pop ebp
    ret
3:  mov esp, esi                 /* back to a sound stack for the report */
    push dword ptr [ebx + 8]     /* site->position */
    push dword ptr [ebx + 4]     /* site->routineId */
    call _ReportStackImbalance   /* does not return */
    int3

// libpng and FreeType report errors by longjmp. The buffer holds the registers that the calling
// convention preserves, the stack pointer and the return address: 240 of its 256 bytes.

asm(R"(
  .text
  .globl _setjmp
_setjmp:
  .set slot, 0
  .irp reg, rbx, rbp, rsi, rdi, r12, r13, r14, r15
  mov %\reg, slot(%rcx)
  .set slot, slot + 8
  .endr
  lea 8(%rsp), %rax
  mov %rax, 64(%rcx)
  mov (%rsp), %rax
  mov %rax, 72(%rcx)
  .irp n, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
  movups %xmm\n, 80 + 16 * (\n - 6)(%rcx)
  .endr
  xor %eax, %eax
  ret

  .globl longjmp
longjmp:
  .set slot, 0
  .irp reg, rbx, rbp, rsi, rdi, r12, r13, r14, r15
  mov slot(%rcx), %\reg
  .set slot, slot + 8
  .endr
  .irp n, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
  movups 80 + 16 * (\n - 6)(%rcx), %xmm\n
  .endr
  mov 64(%rcx), %rsp
  cmp $1, %edx  # A value of 0 becomes 1.
  adc $0, %edx
  mov %edx, %eax
  jmp *72(%rcx)
)");

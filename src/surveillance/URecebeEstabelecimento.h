// A window that starts a new record for an establishment handed to it by
// the establishment register (a visit, a licence, a process): the register
// opens it by name and, when it answers to this, hands the code over.
#pragma once

class IRecebeEstabelecimento {
public:
    virtual ~IRecebeEstabelecimento() = default;
    // Saves what is pending in the window and starts a new record for the establishment.
    virtual void NovoParaEstabelecimento(int codigoEstabelecimento) = 0;
};

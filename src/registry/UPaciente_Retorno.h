// Hands a patient between a window that needs one and the patient registers:
// opens a register on behalf of the caller and, after the register's save,
// writes the patient's code back into the caller and runs its exit handler.
#pragma once

#include <QString>

class TClientDataSet;
class QWidget;

// The registers ("frmPaciente", "frmCadPac_Simpl") take the hand-back through
// the properties Origem (int) and CodigoRetorno (QString) and the invokable
// CarregaPaciente().
class TRet_Pac {
public:
    // Origin codes of the callers that receive the patient back.
    enum { OrigemRecepcao = 1, OrigemDistribuicao = 2, OrigemMarcacaoExames = 4, OrigemBeneficios = 5 };

    // Opens the full (completo) or simplified register for the caller; the
    // caller's dataset, when given, is put into edit to receive the code.
    // Returns the register, or nullptr when it could not be opened.
    static QWidget* AbreCadastroPaciente(const QString& codigo, bool completo, int origem,
                                         TClientDataSet* dataSet = nullptr);
    // Writes codigo into the open window of that origin and runs its
    // patient-code exit handler; nothing when the window is not open.
    static void RetornaPaciente(int origem, const QString& codigo);
    // The open top-level or MDI window whose name is nome (case ignored).
    static QWidget* JanelaAberta(const QString& nome);
};

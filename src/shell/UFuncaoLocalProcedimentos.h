// Domain helpers: procedure rules and competence locks.
//
// Each check shows its own message box and answers whether the typed line may
// go on (the locks answer whether the change is locked). Procedure, CBO and
// CID codes and the patient, professional and unit codes reach SQL as bound
// parameters.
#pragma once

#include <QString>

class QAbstractButton;
class QLineEdit;
class TClientDataSet;

class TFuncaoLocalProcedimentos {
public:
    TFuncaoLocalProcedimentos() = delete;

    // --- the procedure row
    // True for an empty or unknown code, else EXIGE_CBO = "S".
    static bool ExigeCBO(const QString& procedimento);
    // COMPLEX of the procedure ("NAO SE APLICA" when null); empty for an
    // empty or unknown code.
    static QString ComplexidadeProcedimento(const QString& procedimento);
    // The complexities the unit serves (all false for a unit code below 1).
    static void ComplexidadesUnidade(int unidade, bool& basica, bool& media, bool& alta);
    // Warning only: the unit does not serve the procedure's complexity.
    static void VerificaComplexidade(int unidade, const QString& procedimento);

    // --- one procedure line
    // Age in whole years (text) and sex of the patient against the procedure;
    // leaves the procedure row in the scratch dataset SDS1.
    static bool ValidaIdadeSexoProcedimento(const QString& procedimento, const QString& idade, const QString& sexo,
                                            QLineEdit* edtIdade = nullptr);
    static bool ValidaCBOProcedimento(const QString& cbo, const QString& procedimento, const QString& profissional,
                                      bool verificaProfissional);
    static bool ValidaCIDProcedimento(const QString& cid, const QString& procedimento, const QString& exigeCid);
    // The full check of one individual line (dates as dd/mm/yyyy).
    static bool ValidaProcedimento(const QString& paciente, const QString& nascimento, const QString& sexo,
                                   const QString& profissional, const QString& dataAtendimento,
                                   const QString& procedimento, const QString& cbo, const QString& cid);

    // --- SQL pieces of the procedure searches
    // Join of the registration instruments on the given procedure column.
    static QString SQLInstrumentoRegistro(const QString& colunaProcedimento, bool juncaoInterna, bool individual);
    // Condition (" and (...)") on p.codigo: procedures without CBO rows or
    // allowed for the CBO; empty unless the CBO crossing is on.
    static QString SQLFiltroCBO(const QString& cbo);

    // --- the professional of a line
    // Fills the name and (when given) the CBO edit.
    static bool ValidaProfissional(QLineEdit* edtCodigo, QLineEdit* edtNome, QLineEdit* edtCBO,
                                   const QString& unidadesPermitidas, const QString& unidade,
                                   bool verificaListaUsuario);

    // --- competence locks (true = locked)
    // Pharmacy movement being edited: the typed date or the date held in the
    // named field lies before the server's month. Clicks the button when locked.
    static bool CompetenciaDataBloqueada(TClientDataSet* dataSet, const QString& data, const QString& campoData,
                                         QAbstractButton* botao, bool mostraMensagem);
    static bool CompetenciaBloqueada(const QString& data, bool mostraMensagem);
    // BPA competence (yyyymm) closed for the unit.
    static bool CompetenciaBPAEncerrada(const QString& unidade, const QString& competencia, bool mostraMensagem);
};

// The printed sheets of an FAA: one layout class per sheet model. A layout
// is a form that is never shown; it holds the report (qrpFicha) whose
// detail band is the sheet itself, one page per row of its main dataset
// (cdsFicha), and the datasets of its history sections. The FAA print
// (UImprimeFAA) opens the main dataset with the model's query, sets the
// public fields and labels, and prints or previews it.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QVector>
#include <QWidget>

#include <memory>

class TFichaFAA : public QWidget {
    Q_OBJECT
public:
    explicit TFichaFAA(QWidget* parent = nullptr);
    ~TFichaFAA() override;

    TReport qrpFicha;
    TClientDataSet* cdsFicha;       // the main dataset: one sheet per row
    TReportBand* DetailBand1;       // the sheet

    // Public fields set by the callers before printing.
    QString Modelo, CodPac, CodMedico, Motivo;         // models 1, 3, 9, 10
    QString NomeMedico, NomeEnfermeiro;                // model 4
    QString SexoCod, IdadeTexto, NascimentoTexto, CodFAA;   // model 0
    // Switches read before the report (CONFIG_AUX flags).
    bool FonePac = false, MostraUsuario = false, MostraTipoAtend = false;

    // Sets the text of a label of the layout (nothing when it has none).
    void Rotulo(const QString& nome, const QString& texto);
    QString TextoRotulo(const QString& nome) const;

    // Runs the handlers "before the report", lays the sheets out over the
    // rows of cdsFicha and previews them (modal) or sends them to the
    // default printer without a dialog.
    std::shared_ptr<TReportDocument> Gera();
    void Imprime(bool visualiza);

    // The FAA's procedure rows as the boxes print them (CBO, procedure), in
    // the order they were stored.
    struct TProcedimento {
        QString Cbo, Procedimento;
    };
    QVector<TProcedimento> Procedimentos;

    // Texts of the rows.
    static QString Idade(const TReportRow& r);
    static QString Sexo(const TReportRow& r);
    static QString Texto(const TReportRow& r, const char* campo);
    // The reason as the memo shows it ("Motivo não preenchido" prints blank).
    static QString MotivoMemo(const TReportRow& r);
    // Street, ", " and number, after brancos blanks; with the phones when asked.
    static QString EnderecoPaciente(const TReportRow& r, int brancos, bool fones);
    // Drawing helpers on a band.
    static TReportItem& Caixa(TReportBand& b, qreal x, qreal y, qreal w, qreal h, const QString& titulo);
    // Rows of CBO and procedure boxes from y: the first preenche rows take
    // the FAA's procedures (fonteCheia the size of a filled box), the rest
    // print the empty boxes.
    void Boxes(TReportBand& b, qreal x, qreal y, int linhas, int preenche, qreal fonteVazia, qreal fonteCheia);
    // The coat of arms, municipality name and motto of the page header.
    static void Brasao(TReportBand& b, qreal x, qreal y, bool dizer);
    // The patient's dispensed medicines, newest first (date, quantity,
    // unit abbreviation, short name), at most n; read once per patient.
    QVector<QStringList> Dispensacoes(const QString& paciente, int n);

    // The procedures of the FAA of the first row (its column campo).
    void CarregaProcedimentos(const QString& campo);
    // A dataset of the layout on the main connection.
    TClientDataSet* NovoDataSet(const char* nome);

protected:
    virtual void AntesDoRelatorio() {}

private:
    QString m_pacienteDisp;
    int m_nDisp = 0;
    QVector<QStringList> m_dispensacoes;
};

// Models 1 and 3 (also the agenda and the CMI reception). Model 3 prints the
// consultation and medicine histories after the sheet.
class Tfrm_impressao_faa_padrao : public TFichaFAA {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_padrao(QWidget* parent = nullptr);
    TClientDataSet* cdsHistorico;
    TClientDataSet* cdsMedicamentos;

protected:
    Tfrm_impressao_faa_padrao(int modelo, QWidget* parent);
    void AntesDoRelatorio() override;
    int m_variante;   // 1 the standard sheet, 9 model 9's, 10 model 10's
};

// Model 9: the session unit on the sheet, the filiation, and the patient's
// last attendances, medicines and benefit requests after it.
class Tfrm_impressao_faa_padraomod3 : public Tfrm_impressao_faa_padrao {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_padraomod3(QWidget* parent = nullptr);
    TClientDataSet* cdsBeneficios;

protected:
    void AntesDoRelatorio() override;
};

// Model 10: the standard sheet with the mother's name, never a history.
class Tfrm_impressao_faa_padraomod4 : public Tfrm_impressao_faa_padrao {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_padraomod4(QWidget* parent = nullptr);
};

// Model 2: the municipal health department's heading and the nursing grid.
class Tfrm_impressao_faa_padraoPrefeitura : public TFichaFAA {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_padraoPrefeitura(QWidget* parent = nullptr);

protected:
    void AntesDoRelatorio() override;
};

// Model 4: no procedure boxes; the consultation and medicine histories.
class TqrFAApadrao2 : public TFichaFAA {
    Q_OBJECT
public:
    explicit TqrFAApadrao2(QWidget* parent = nullptr);
    TClientDataSet* cdsHistorico;
    TClientDataSet* cdsMedicamentos;

protected:
    void AntesDoRelatorio() override;
};

// Model 7.
class Tfrm_impressao_faa_SIASUS : public TFichaFAA {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_SIASUS(QWidget* parent = nullptr);

protected:
    void AntesDoRelatorio() override;
};

// Model 8, landscape.
class TfrmFAA_SIASUS_TipoAtend : public TFichaFAA {
    Q_OBJECT
public:
    explicit TfrmFAA_SIASUS_TipoAtend(QWidget* parent = nullptr);

protected:
    void AntesDoRelatorio() override;
};

// The simple sheets: model 0, model 5 and the agenda's two.
class Tfrm_impressao_faa : public TFichaFAA {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa(QWidget* parent = nullptr);
    TClientDataSet* cdsHistorico;   // opened by the builder

protected:
    void AntesDoRelatorio() override;
};

class Tfrm_impressao_faa_his : public TFichaFAA {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_his(QWidget* parent = nullptr);

protected:
    Tfrm_impressao_faa_his(bool agenda, QWidget* parent);
    void AntesDoRelatorio() override;
    bool m_agenda;
};

class Tfrm_impressao_faa_his4 : public Tfrm_impressao_faa_his {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_his4(QWidget* parent = nullptr);
};

class Tfrm_impressao_faa2 : public TFichaFAA {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa2(QWidget* parent = nullptr);
};

// Model 6: the emergency service's sheet.
class Tfrm_impressao_faa_mod2 : public TFichaFAA {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_mod2(QWidget* parent = nullptr);
};

// The odontology sheet.
class Tfrm_impressao_faa_odonto : public TFichaFAA {
    Q_OBJECT
public:
    explicit Tfrm_impressao_faa_odonto(QWidget* parent = nullptr);
};

// The IPE agreement's sheet, with the medicines and materials dispensed on
// the FAA.
class TfrmFAA_IPE : public TFichaFAA {
    Q_OBJECT
public:
    explicit TfrmFAA_IPE(QWidget* parent = nullptr);
    TClientDataSet* cdsMedicamentos;
    TClientDataSet* cdsMateriais;
};

// The simple sheets' common part (models 0, 5 and the agenda's layouts).
void MontaFichaSimples(TFichaFAA& f, int tipo);
// The SIA/SUS sheet's common part; the options say what a model changes.
struct TOpcoesSIASUS {
    int modelo = 1;              // 1 (and 3), 2, 4, 7, 9, 10
    int linhasBoxes = 13;        // rows of CBO and procedure boxes
    int preenche = 12;           // rows the procedures fill
    QString campoNome = QStringLiteral("NOMEPAC");
    int brancosEndereco = 0;
    bool parametros = false;     // FAA_FonePac, FAA_Usuario, FAA_TIPO_ATENDIMENTO apply (1, 3, 9, 10)
};
void MontaFichaSIASUS(TFichaFAA& f, const TOpcoesSIASUS& o);

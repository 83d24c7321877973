// System configuration: the CONFIG row, the receipt printer of config.ini,
// and, for the MASTER user, the mail server and the maintenance page
// (generators against their tables, applied scripts, open windows).
#pragma once

#include "fCustomBase.h"

#include <QVector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TDataSetModel;

class TfrmConfigSistema : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConfigSistema(QWidget* parent = nullptr);
    ~TfrmConfigSistema() override;

    // Attendance-sheet model: list position <-> stored value.
    static QString FichaDaPosicao(int posicao);
    static int PosicaoDaFicha(const QString& valor);
    // Table of a generator: trimmed, first "GEN_" then first "_ID" removed.
    static QString TabelaDoGenerator(const QString& generator);
    // config.ini beside the program.
    static QString ArquivoConfigIni();

    struct TLinhaGenerator {
        QString Nome;
        qint64 Generator = 0;
        qint64 Tabela = -1;
        bool Diferente() const { return Tabela >= 0 && Tabela != Generator; }
    };
    const QVector<TLinhaGenerator>& Generators() const { return m_generators; }

    // Components.
    QTabWidget* pgcConfig;
    QWidget *tbshtGeral, *tbshtOutros, *tbshtAtualizacao, *tbshtEmail, *tbshtGenerator;
    TClientDataSet *cdsConfig, *cdsConfigEmail, *cdsGenerator, *cdsScripts, *cdsAbertos;
    QLineEdit *DBEdit1, *DBEdit1a, *DBEdit1b;          // masks: medicines, materials, storage places
    QCheckBox *dbchkClassMed, *dbchkClassMat, *dbchkClassLocal;
    QCheckBox* dbchkTributoIntegra;
    QComboBox* cbxConexao;
    QRadioButton *rbLeitura, *rbLeituraEscrita;
    QLineEdit *dbedtRecAlvara, *dbedtSubAlvara, *dbedtRecVisitas, *dbedtSubVisitas;
    QLineEdit *dbedtFaixaIni, *dbedtFaixaFin;
    QGroupBox* grpEsus;
    QCheckBox* dbchkIntegracaoEsus;
    QComboBox* cbxVersaoEsus;
    QLabel* imgBrasao;
    QPushButton *btnBrasaoInclui, *btnBrasaoExclui;
    QLineEdit *dbedtDizer, *dbedtDescFaa, *dbedtDecimais;
    QComboBox *cbxModelo, *cbxModeloAIH;
    QRadioButton *rbSubstPadrao, *rbSubstCompleto;
    QLineEdit *dbedtUltBackup, *dbedtProcNovo;
    QLineEdit *dbedtInicialExp, *dbedtFinalExp, *dbedtInicialInt, *dbedtFinalInt;
    QSpinBox* spnTempoConsulta;
    QComboBox *cbxImpressora, *cbxPorta;
    QCheckBox* chkDuasVias;
    QCheckBox* dbchkAtualizaAtivo;
    QRadioButton *rbAtualizaBanco, *rbAtualizaPasta;
    QLineEdit *dbedtAtualizador, *dbedtCompUsu, *edtCompSenha;
    QLineEdit *edtEmailConta, *edtEmailNome, *edtEmailUsuario, *edtEmailSenha, *edtEmailHost, *edtEmailPorta;
    QCheckBox* chkEmailCopia;
    QPushButton *btnGravDados, *btnTeste;
    QTableView *grdGenerator, *grdScripts, *grdAbertos;
    QCheckBox *chkGenErro, *chkOrdem;
    QLineEdit *edtQtdGen, *edtQtdScripts, *edtQtdTab;
    QPushButton *btnGenerator, *btnAtualiza;
    QPushButton *btnGravar, *btnFechar;

    // The user may only read the configuration (read-only permission row).
    bool SomenteLeitura = false;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void btnGravarClick();
    void btnFecharClick();
    void DBEdit1aKeyPress(QObject* Sender, QChar& Key);
    void btnBrasaoExcluiClick();
    void btnBrasaoIncluiClick();
    void dbedtFinalExpExit();
    void dbedtFinalIntExit();
    void dspConfigBeforeUpdateRecord(TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& delta, bool& applied);
    void edtQtdTabMouseEnter();
    void dbchkIntegracaoEsusClick();
    void dbchkTributoIntegraClick();
    void cbxModeloAIHChange();
    void cbxModeloChange();
    void cdsConfigEmailBeforeOpen();
    void tbshtGeralShow();
    void tbshtGeneratorShow();
    void chkGenErroClick();
    void grdGeneratorDblClick();
    void grdGeneratorKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void grdScriptsDblClick();
    void btnGravDadosClick();
    void btnAtualizaClick();
    void chkOrdemClick();
    void btnGeneratorClick();
    void btnTesteClick();

    // Grid row colour of the generator grid (money green for a differing row).
    QColor CorLinhaGenerator(int linha, bool selecionada) const;
    // The generator list built again from the database.
    void VerificaGenerators();
    // Asks and corrects the generator of that grid row; true when corrected.
    bool AtualizaGenerator(int linha);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void leConfigIni();
    void gravaConfigIni();
    void mostraGenerators();
    void abreScripts();
    void aplicaEsus();
    void poeEmEdicao(TClientDataSet* ds);
    void aplicaSomenteLeitura();
    bool verificaTributos();
    bool dadosEmailOk();
    bool gravaEmail();
    QString m_usuario;
    QString m_senhaCompOriginal, m_senhaEmailOriginal;
    QString m_versaoEsusOriginal;
    bool m_generatorVisto = false;
    QVector<TLinhaGenerator> m_generators;
    TDataSetModel *m_modeloGenerator = nullptr, *m_modeloScripts = nullptr, *m_modeloAbertos = nullptr;
};

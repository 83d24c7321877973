// "Reserva de passageiros sem veículo": the transport waiting list of a date
// on the left (requests added, confirmed, selected), the chosen trip and its
// passengers on the right; confirmed and selected requests move onto the trip
// under the vehicle's seats and marked passengers go back to the list. Both
// lists stay pending until saved together.
#pragma once

#include "fCustomBase.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;
class QWidget;
class TDataSetModel;

class TfrmReserva_SEMPassag : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmReserva_SEMPassag(QWidget* parent = nullptr);

    TClientDataSet* cdsSemReserva;
    TClientDataSet* cdsResXPac;
    TClientDataSet* cdsReserva;

    // Left: the waiting list and the request being typed.
    QLineEdit* mskDataLista;
    QToolButton* sbtPriorDate;
    QToolButton* sbtNextDate;
    QLabel* lblDiaSemana;
    QLineEdit* edt_cod_pac;
    QToolButton* spbtnPesqPac;
    QLineEdit* edt_paciente;
    QLineEdit* edtFone;
    QLineEdit* edtCelular;
    QLineEdit* edt_id;
    QLineEdit* EdtIdadePac;
    QLineEdit* edtCodAcomp;
    QToolButton* spbtnAcomp_Tab;
    QToolButton* spbtnCriaAcomp;
    QLineEdit* edtAcompNome;
    QLineEdit* edtAcompRG;
    QLineEdit* edtAcompIdade;
    QComboBox* cboxMotivo;
    QLineEdit* edt_cod_esp;
    QToolButton* spbtnPesqEspec;
    QToolButton* spbtnCriaEspec;
    QLineEdit* edt_NomeEspec;
    QLineEdit* edt_DestPac;
    QToolButton* spbtnPesqDest;
    QToolButton* spbtnCriaDestino;
    QLineEdit* edtNomDestino;
    QLineEdit* edtMunicipioDestino;   // hidden: the destination's municipality
    QCheckBox* chkConfirmado;
    QLineEdit* edtEmbarque;
    QLineEdit* msk_hora;
    QLineEdit* edt_Observ;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QLineEdit* edtPesq;
    QTableView* dbgSemReserva;
    QWidget* dbnavEspera;    // first, prior, next, last of the list
    QLabel* LblContPassageiros;
    QLabel* LblOcupantesVeiculo;

    // Right: the trip.
    QLineEdit* edtCodReserva;
    QToolButton* spbtnPesqReserva;
    QToolButton* sbtCadReserva;
    QLineEdit* edtDtSaida;
    QLineEdit* edtCodVeiculo;
    QLineEdit* edtNomeVeiculo;
    QLineEdit* edtCodMotorista;
    QLineEdit* edtNomeMotorista;
    QLineEdit* edt_destino;
    QTableView* dbgResXPac;
    QLineEdit* dbedtDestNome;
    QWidget* dbnavReserva;   // first, prior, next, last of the passengers
    QLabel* Label28;   // capacity
    QLabel* Label21;   // seats taken
    QLabel* Label8;    // children

    QPushButton* btnUp;
    QPushButton* btnDown;
    QPushButton* btnDireita;
    QPushButton* btnEsquerda;

    QPushButton* btnGrava;
    QPushButton* btnFechar;
    QPushButton* btnHelp;
    QPushButton* btnImprAgendam;
    QPushButton* btnImprComprov;
    QPushButton* btnImprDAER;
    QPushButton* btnImprReserva;
    QPushButton* btnImprBordo;
    QPushButton* btnImprViagem;
    QPushButton* btnImprPlanMot;
    QToolButton* spbtnMapa;
    QMenu* popupComprov;
    QWidget* pnlHelp;
    QPlainTextEdit* memoHelp;

    // Seats and children of a list: children of at most 6 years take no
    // seat, named companions take one unless they are such children.
    struct TOcupantes {
        int assentos = 0;
        int menores = 0;
    };
    static TOcupantes ContaOcupantes(const TClientDataSet* lista);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    bool SalvaPendencias(bool Pergunta) override;

    // Saves or drops the pending changes of both lists (asking when any).
    void ConfirmaAlteracoes();
    void LimpaPaciente(bool todos);
    void AlternaConfirmacao();
    void AlternaSelecao();
    void OrdenaPorColuna(const QString& campo);

    void mskDataListaExit();
    void sbtPriorDateClick();
    void sbtNextDateClick();
    void edt_cod_pacExit();
    void edtCodAcompExit();
    void edt_DestPacExit();
    void edt_cod_espExit();
    bool msk_horaExit();
    void edtPesqChange();
    void btnMaisClick();
    void btnMenosClick();
    void dbgSemReservaDblClick();
    Q_INVOKABLE void edtCodReservaExit();
    void spbtnPesqReservaClick();
    void sbtCadReservaClick();
    void spbtnPesqPacClick();
    void spbtnAcomp_TabClick();
    void spbtnCriaAcompClick();
    void spbtnPesqEspecClick();
    void spbtnPesqDestClick();
    void btnDireitaClick();
    void btnEsquerdaClick();
    void btnUpClick(QObject* Sender);
    void btnGravaClick();
    void btnFecharClick();

    // Prints of the trip's passengers.
    void btnImprAgendamClick();
    void btnImprBordoClick();
    void btnImprPlanMotClick();
    void btnImprViagemClick();
    void btnImprReservaClick();
    void btnImprComprovClick();
    void popupComprovPopup();
    void btnImprDAERClick();
    void spbtnMapaClick();

    // What a print of the trip's passengers shows.
    static QString SqlComprovante();
    static QString SqlBordo();
    static QString SqlPlanMotorista();
    static QString SqlRelatViagem(bool porLocal);
    static QString SqlComprovReserva();
    static QString SqlListaAutoridade();
    // The address the map searches for; empty when there is nothing to search.
    QString EnderecoMapa() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abreLista();
    void abrePassageiros();
    void recontaListas();
    bool CabemPassageiros(int linha);
    // Both lists in one transaction; false (changes kept) with the error.
    bool gravaListas(QString& erro);
    bool incluiSolicitacao();
    void corrigePaciente(QLineEdit* edit);
    void renumeraOrdem();
    void filtraLista();
    int linhaAtualLista() const;
    void primeiraLinha();
    bool listaVazia() const;
    QWidget* navegador(const char* nome, QTableView* grade);
    void posicionaLista(const QModelIndex& indice);
    bool podeImprimir(bool verificaPassageiros, const char* semPassageiros);
    void imprimeLayout(QPushButton* botao, class TReport& relatorio, const QString& sql);
    QDate dataLista() const;

    TDataSetModel* m_modeloLista = nullptr;
    QSortFilterProxyModel* m_filtroLista = nullptr;
    TDataSetModel* m_modeloPassag = nullptr;
    int m_diasSaida = 15;
    bool m_foneObrigatorio = false;
    int m_capacidade = 0;
    QVariant m_acompCodigo;      // register companion of a request loaded for editing
    QVariant m_acompPaciente;    // patient companion of a request loaded for editing
    bool m_idEhCertidao = false; // the identity edit shows the birth certificate
    QString m_textoEntrada;
    QString m_ruaDestino, m_ufPaciente;
    QDate m_nascPaciente;
    QString m_colunaOrdem = QStringLiteral("PACIENTE_NOME");
    QMap<QString, bool> m_ordemDecrescente;
    bool m_concorrencia = false;
    bool m_filtrando = false;
};
